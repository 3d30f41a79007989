#pragma once
// What the help book says: one page per exercise of the menu (the same
// sections on every page, so a therapist finds things in the same place),
// and the pages of the programs, dialogs and signal units.
#include <string>
#include <vector>

namespace help {

// One row of a settings or keys list: what to press, what it does here.
struct Item {
    const char* name;
    const char* text;
};

struct ExercisePage {
    const char* file;
    const char* title;
    std::string trains;          // what it trains and for whom
    std::string start;           // how to start
    std::vector<Item> settings;  // the controls of its bottom bar
    std::vector<Item> keys;      // its own keys (the common ones are on the window page)
    std::string success;         // what counts as a success; empty: no such section
    std::string statistics;      // its line in the report, with an example
    std::vector<const char*> tips;
    bool picture = true;  // the window is rendered beside the page (pictures.txt)
    bool listed = true;   // the contents of the book link it
};

// Menu order.
const std::vector<ExercisePage>& ExercisePages();

// A page written as a whole: its body is HTML.
struct TextPage {
    const char* file;
    const char* title;
    std::string body;
    bool picture = false;  // a dialog's page shows the dialog (pictures.txt)
};

// The launcher, the exercise window, the report program, the signal units.
const std::vector<TextPage>& ProgramPages();
// The dialogs the exercises open (their names are fixed by the windows).
const std::vector<TextPage>& DialogPages();

// A page's picture, rendered from its window at build time.
std::string PicturePath(const std::string& pageFile);

}  // namespace help
