/*
 * Turns a unit selection into a source of samples, choosing the builder by scheme. Audio files are
 * loaded before their source is built, while tones and scripts pass through the same script
 * parser. Each failing path returns nullptr, with the message set here or by the helper that was
 * given the error pointer.
 */
#include "SignalSources.h"

#include <fstream>
#include <sstream>

#include "MicSource.h"
#include "ScriptSource.h"
#include "UnitStream.h"
#include "WavSource.h"

namespace usblink {

// A ';' decides at once, so a path containing one is never looked up as a file. Otherwise an
// existing file wins over text that would also parse. Text that is neither gives false, which
// makes MakeScriptSource report a missing file instead of a syntax error.
bool ReadsAsInlineScript(const std::string& textOrPath) {
    if (textOrPath.find(';') != std::string::npos) return true;
    if (std::ifstream(textOrPath)) return false;
    std::string ignored;
    return ParseSignalScript(textOrPath, &ignored).has_value();
}

std::unique_ptr<SignalSource> MakeScriptSource(const std::string& textOrPath, std::string* error) {
    std::string text = textOrPath;
    if (!ReadsAsInlineScript(textOrPath)) {
        std::ifstream file(textOrPath);
        if (!file) {
            *error = "Не найден файл описания сигнала " + textOrPath;
            return nullptr;
        }
        std::ostringstream content;
        content << file.rdbuf();
        text = content.str();
    }
    auto script = ParseSignalScript(text, error);
    if (!script) return nullptr;
    return std::make_unique<ScriptSource>(std::move(*script));
}

std::unique_ptr<SignalSource> MakeSignalSource(const UnitSelection& selection, std::string* error) {
    switch (selection.scheme) {
        case UnitScheme::Wav:
        case UnitScheme::WavOnce: {
            auto samples = LoadAudioFile(selection.argument, kUnitSampleRate, error);
            if (!samples) return nullptr;
            return std::make_unique<WavSource>(std::move(*samples),
                                               selection.scheme == UnitScheme::Wav);
        }
        case UnitScheme::Tone: {
            // The argument is script text without its first word: "300 Hz -10 dB" is parsed as
            // "tone 300 Hz -10 dB".
            auto script = ParseSignalScript("tone " + selection.argument, error);
            if (!script) return nullptr;
            return std::make_unique<ScriptSource>(std::move(*script));
        }
        case UnitScheme::Script:
            return MakeScriptSource(selection.argument, error);
        case UnitScheme::Mic:
            return OpenMicrophone(selection, error);
        default:
            *error = "Этот блок не даёт сигнала сам по себе";
            return nullptr;
    }
}

}  // namespace usblink
