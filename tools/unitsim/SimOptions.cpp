/*
 * Turns the command line of the simulator into a SimOptions. Two tables map option names to small
 * functions that write into one shared result: flags act alone, valued options use up the next
 * argument. The readers check a number's form, and its range where there is one, before it is
 * accepted. The first unknown name or bad value ends parsing with a message and no result; when an
 * option is repeated, the last one counts.
 */
#include "tools/unitsim/SimOptions.h"

#include <charconv>
#include <cstring>
#include <functional>
#include <map>
#include <string_view>

// The defaults named in the text repeat the initial values in SimOptions and have to be changed
// together with them. The extern declaration in the header is what gives this constant external
// linkage, so the include above is needed for main.cpp to link.
const char* const kSimUsage = R"(unitsim - стенд блока обработки сигнала на псевдотерминале

Открывает псевдотерминал, первой строкой печатает путь к нему (для
ORVENA_UNIT=sim:<путь>) и отвечает на команды блока: 1 сброс, 2 версия,
7 пуск, 8 останов, 10..17 сброс/установка бита n порта P2 (10+2n / 11+2n),
18 чтение P2. Во время измерения шлёт кадры 0x55, младший, старший байт,
23437.5 отсчёта в секунду.

Сигнал:
  --signal TEXT        описание сигнала (по умолчанию "tone 220 Hz -20 dB harmonics 4"),
                       например "silence 0.5 s; noise -20 dB 2 s; tone 300 Hz -10 dB 1 s; loop";
                       части: silence, tone <Гц>, sweep <Гц> <Гц>, noise,
                       vowel <Гц> <a|o|u|i|e|y или а|о|у|и|э|ы> (пропетая гласная); уровень "<n> dB"
                       (0 dB - синус полной шкалы), длительность "<n> s" или "<n> ms",
                       "harmonics <n>"; "loop" в конце повторяет всё
  --wav FILE           звуковой файл (любая частота и число каналов), по кругу
  --once               файл один раз, затем тишина
Ответы:
  --version N          байт версии 0..255 (по умолчанию 7)
  --no-version         не отвечать на запрос версии
  --answer-ff          на каждый запрос отвечать 0xFF
Сбои:
  --drop-rate P        терять долю P байтов потока (0..1)
  --insert-rate P      вставлять случайный байт перед долей P байтов потока (0..1)
  --seed N             начальное значение случайных сбоев и шума (по умолчанию 1)
  --pull-cable-after S через S секунд измерения закрыть линию (выдернутый кабель) и выйти
  --overrun-after S    через S секунд измерения потерять поток, как при переполнении
                       (компьютер не читал), и сообщить о переполнении
  --overrun-for S      сколько секунд потока теряется при этом (по умолчанию 0.5)
  --help               эта справка
Переполнение бывает и само: если линию не читают, а буфер псевдотерминала полон.
)";

namespace {

// The whole text must be the number: for "5x" from_chars stops at the x and the result is false.
// Empty text, a leading space and a leading plus fail as well, and so does a minus for an unsigned
// T. After trailing characters `value` may already be overwritten, so use it only on true.
template <typename T>
bool ReadNumber(std::string_view text, T& value) {
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
    return problem == std::errc{} && end == text.data() + text.size();
}

// Both ends are allowed: 0 switches the fault off, 1 applies it to every byte. The comparisons are
// false for a NaN, so that is refused too. std::bernoulli_distribution needs a probability in this
// range.
bool ReadShare(std::string_view text, double& value) {
    return ReadNumber(text, value) && value >= 0.0 && value <= 1.0;
}

// Reads into a local first, so `value` stays as it was unless the text is accepted. Zero is valid
// and differs from an empty optional: "--pull-cable-after 0" sets the fault, leaving the option
// out does not.
bool ReadSeconds(std::string_view text, std::optional<double>& value) {
    double seconds = 0;
    if (!ReadNumber(text, seconds) || seconds < 0) return false;
    value = seconds;
    return true;
}

}  // namespace

// `error` must not be null; it is written only on failure.
std::optional<SimOptions> ParseSimOptions(int argc, char** argv, std::string* error) {
    // Both tables hold functions that capture this object by reference, so it has to be declared
    // before them and outlive them.
    SimOptions options;
    using Flag = std::function<void()>;
    using Valued = std::function<bool(std::string_view)>;
    const std::map<std::string_view, Flag> flags{
        {"--once", [&] { options.wavOnce = true; }},
        {"--no-version", [&] { options.firmware.answersVersion = false; }},
        {"--answer-ff", [&] { options.firmware.answersFF = true; }},
        {"--help", [&] { options.help = true; }},
    };
    const std::map<std::string_view, Valued> valued{
        {"--signal",
         [&](std::string_view v) {
             options.signal = v;
             return !v.empty();
         }},
        {"--wav",
         [&](std::string_view v) {
             // An empty path is refused because MakeSource reads an empty wavPath as no file given
             // and would play the signal text instead.
             options.wavPath = v;
             return !v.empty();
         }},
        {"--version",
         [&](std::string_view v) {
             // Read into a wide type so that the range can be checked before narrowing. Cast
             // without that check, 300 would become version 44.
             unsigned version = 0;
             if (!ReadNumber(v, version) || version > 255) return false;
             options.firmware.version = static_cast<uint8_t>(version);
             return true;
         }},
        {"--drop-rate", [&](std::string_view v) { return ReadShare(v, options.dropRate); }},
        {"--insert-rate", [&](std::string_view v) { return ReadShare(v, options.insertRate); }},
        {"--seed", [&](std::string_view v) { return ReadNumber(v, options.seed); }},
        {"--pull-cable-after",
         [&](std::string_view v) { return ReadSeconds(v, options.pullCableAfter); }},
        {"--overrun-after",
         [&](std::string_view v) { return ReadSeconds(v, options.overrunAfter); }},
        {"--overrun-for",
         [&](std::string_view v) {
             // overrunFor is a plain double with a default, while ReadSeconds fills an optional,
             // hence the detour.
             std::optional<double> seconds;
             if (!ReadSeconds(v, seconds)) return false;
             options.overrunFor = *seconds;
             return true;
         }},
    };
    for (int i = 1; i < argc; ++i) {
        const std::string_view name = argv[i];
        if (const auto flag = flags.find(name); flag != flags.end()) {
            // Parsing goes on after a flag, --help included, so a mistake later on the line still
            // makes the whole line fail.
            flag->second();
            continue;
        }
        const auto option = valued.find(name);
        if (option == valued.end()) {
            *error = "неизвестный параметр " + std::string(name);
            return std::nullopt;
        }
        // The bounds test comes first, so a valued option at the end of the line never reads past
        // the arguments. The next argument is taken as it stands, even if it looks like an option:
        // "--wav --once" names a file called "--once".
        if (i + 1 >= argc || !option->second(argv[i + 1])) {
            *error = "неверное значение параметра " + std::string(name);
            return std::nullopt;
        }
        // Steps over the value just used, which would otherwise be looked up as an option name.
        ++i;
    }
    return options;
}
