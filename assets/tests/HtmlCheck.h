#pragma once
// A small check of the help pages: valid UTF-8, an HTML5 document with a
// UTF-8 charset, every element closed in order, entities well formed.
#include <string>
#include <vector>

namespace manifest {

// Empty when the page is well formed, else what is wrong first.
std::string CheckHtml(const std::string& page);

// What the page leads to or shows: its href and src values, in order.
std::vector<std::string> Links(const std::string& page);

}  // namespace manifest
