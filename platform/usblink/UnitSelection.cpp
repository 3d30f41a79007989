#include "UnitSelection.h"

#include <array>
#include <cstdlib>
#include <fstream>
#include <utility>

namespace usblink {
namespace {

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

struct SchemeName {
    std::string_view name;
    UnitScheme scheme;
    bool needsArgument;
};

constexpr std::array<SchemeName, 8> kSchemes{{
    {"auto", UnitScheme::Auto, false},
    {"serial", UnitScheme::Serial, true},
    {"sim", UnitScheme::Sim, true},
    {"mic", UnitScheme::Mic, false},
    {"wav", UnitScheme::Wav, true},
    {"wav-once", UnitScheme::WavOnce, true},
    {"tone", UnitScheme::Tone, true},
    {"script", UnitScheme::Script, true},
}};

}  // namespace

std::optional<UnitSelection> ParseUnitSelection(std::string_view text) {
    text = Trim(text);
    const auto colon = text.find(':');
    const std::string_view name = text.substr(0, colon);
    const std::string_view argument =
        colon == std::string_view::npos ? std::string_view{} : Trim(text.substr(colon + 1));
    for (const auto& scheme : kSchemes) {
        if (scheme.name != name) continue;
        if (scheme.needsArgument && argument.empty()) return std::nullopt;
        if (scheme.scheme == UnitScheme::Auto && !argument.empty()) return std::nullopt;
        return UnitSelection{scheme.scheme, std::string(argument)};
    }
    return std::nullopt;
}

std::string FormatUnitSelection(const UnitSelection& selection) {
    for (const auto& scheme : kSchemes) {
        if (scheme.scheme != selection.scheme) continue;
        std::string text(scheme.name);
        return selection.argument.empty() ? text : text + ":" + selection.argument;
    }
    return "auto";
}

ResolvedSelection ResolveUnitSelection(const std::string& folder) {
    if (const char* env = std::getenv("ORVENA_UNIT"); env && !Trim(env).empty())
        return {ParseUnitSelection(env), "ORVENA_UNIT", env};
    std::ifstream conf(folder + "/unit.conf");
    for (std::string line; std::getline(conf, line);) {
        const auto value = Trim(line);
        if (value.empty() || value.front() == '#') continue;
        return {ParseUnitSelection(value), "unit.conf", std::string(value)};
    }
    return {UnitSelection{}, "auto", "auto"};
}

}  // namespace usblink
