#pragma once
// A package in the store: one udev rules file whose comment header says what
// package it came from. Files without that header are not packages and the
// store never touches them.
#include <optional>
#include <string>
#include <string_view>

#include "InfPackage.h"

namespace driverstore {

struct StorePackage {
    std::string publishedName;  // the rules file's name
    std::string source;         // the package file it was made from
    InfPackage package;
};

// The rules file: the header, then one rule per device.
std::string FormatRuleFile(const StorePackage& stored);

// The name of the first value that holds a control character, empty when none
// does: a newline would end its comment line and start a rule of its own.
std::string FieldWithControlCharacter(const StorePackage& stored);

// The package a rules file holds; nullopt for a file that is no package.
std::optional<StorePackage> ParseRuleFile(std::string_view text, const std::string& fileName);

}  // namespace driverstore
