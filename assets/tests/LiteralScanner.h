#pragma once
// String literals of a C++ source, as the compiler would see them: comments
// skipped, escapes decoded, adjacent literals joined.
#include <string>
#include <string_view>
#include <vector>

namespace manifest {

struct Literal {
    std::string text;
    int line = 0;  // where the (first part of the) literal starts
};

std::vector<Literal> ScanLiterals(std::string_view source);

}  // namespace manifest
