/*
 * Carries out one driver store command line and writes the reply as text that another program
 * reads by position. RunStoreCommand matches the arguments exactly and passes them to List, Remove
 * or Install, which append to an output already begun with the title. Line order, the value column
 * and the last line of Install are therefore a format that FindMakerPackages and InstallSucceeded
 * depend on. StoreOutputBytes turns the finished UTF-8 text into single-byte Windows-1251.
 */
#include "StoreCommand.h"

#include <filesystem>
#include <fstream>

#include "platform/system/CodePage.h"

namespace installer {
namespace {

constexpr const char* kTitle = "Хранилище драйверов Орвена-7\n\n";
constexpr const char* kUsage =
    "Использование:\n"
    "  drvstore -e            список пакетов драйверов\n"
    "  drvstore -f -d ИМЯ     удалить пакет\n"
    "  drvstore -i -a ФАЙЛ    добавить и установить пакет из файла .inf\n";
// Values start at the 30th character of their line.
constexpr size_t kValueColumn = 29;

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), since a Cyrillic letter takes
// two bytes here but one in the printed output.
size_t CharacterCount(const std::string& utf8) {
    size_t count = 0;
    for (const unsigned char c : utf8) count += (c & 0xC0) != 0x80;
    return count;
}

// The provider label is 26 characters long, so it gets 3 spaces and its value starts at index 29.
// A label of 29 characters or more gets one space.
std::string Field(const std::string& label, const std::string& value) {
    const size_t width = CharacterCount(label);
    return label + std::string(width < kValueColumn ? kValueColumn - width : 1, ' ') + value + "\n";
}

std::string DeviceList(const driverstore::InfPackage& package) {
    std::string list;
    for (const driverstore::UsbId& id : package.devices) {
        list += (list.empty() ? "" : ", ") + driverstore::FormatUsbId(id);
    }
    return list;
}

// A package takes 8 lines: heading, name, five fields and a blank. An empty value still gets its
// line, because the reader steps over packages by line count.
int List(driverstore::DriverStore& store, std::string& output) {
    for (const driverstore::StorePackage& stored : store.Packages()) {
        const driverstore::InfPackage& package = stored.package;
        output += "Опубликованное имя:\n" + stored.publishedName + "\n";
        output += Field("Поставщик пакета драйвера:", package.provider);
        output += Field("Класс:", package.className);
        output += Field("Версия и дата:", package.driverVersion);
        output += Field("Исходный файл:", stored.source);
        output += Field("Устройства:", DeviceList(package));
        output += "\n";
    }
    return 0;
}

int Remove(driverstore::DriverStore& store, const std::string& name, std::string& output) {
    std::string error, warning;
    if (!store.Remove(name, error, warning)) {
        output += "Не удалось удалить пакет драйвера: " + error + "\n";
        return 1;
    }
    output += "Пакет драйвера удалён: " + name + "\n";
    if (!warning.empty()) output += "Предупреждение: " + warning + "\n";
    return 0;
}

bool ReadFile(const std::string& path, std::string& text) {
    std::error_code error;
    // A folder is refused here, since opening one as a stream can succeed; the overload with an
    // error code reports a bad path without throwing.
    if (!std::filesystem::is_regular_file(path, error)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// The package's published name, or empty with the reason in error.
std::string AddPackage(driverstore::DriverStore& store, const std::string& path, std::string& error,
                       std::string& warning) {
    std::string text;
    if (!ReadFile(path, text)) {
        error = "не удалось прочитать файл " + path;
        return {};
    }
    const auto package = driverstore::ParseInfPackage(text, error);
    if (!package) return {};
    return store.Add(*package, std::filesystem::path(path).filename().string(), error, warning);
}

int Install(driverstore::DriverStore& store, const std::string& path, std::string& output) {
    output += "Обработка файла: " + path + "\n";
    std::string error, warning;
    const std::string published = AddPackage(store, path, error, warning);
    if (published.empty()) {
        output += "Ошибка: " + error + "\n";
    } else {
        output += "Пакет драйвера добавлен, опубликованное имя: " + published + "\n";
        output += "Правило доступа к блоку: " + store.RulesFolder() + "/" + published + "\n";
        if (!warning.empty()) output += "Предупреждение: " + warning + "\n";
    }
    output += "\nОбработано пакетов: 1\n";
    // This must stay the last line with a colon, because InstallSucceeded reads what follows the
    // last one.
    output += std::string("Установлено пакетов: ") + (published.empty() ? "0" : "1") + "\n";
    return published.empty() ? 1 : 0;
}

// One character of UTF-8 starting at i.
size_t CharacterLength(const std::string& utf8, size_t i) {
    size_t length = 1;
    while (i + length < utf8.size() && (utf8[i + length] & 0xC0) == 0x80) ++length;
    return length;
}

}  // namespace

std::string StoreOutputBytes(const std::string& utf8) {
    std::string bytes = platform::Utf8ToCp1251(utf8);
    // An answer of "0" is taken as a failed conversion unless the input was "0" itself. The text
    // is then converted character by character, and each one that fails becomes a single '?',
    // which keeps the columns in place.
    if (bytes != "0" || utf8 == "0") return bytes;
    bytes.clear();
    for (size_t i = 0; i < utf8.size();) {
        const size_t length = CharacterLength(utf8, i);
        const std::string character = utf8.substr(i, length);
        const std::string converted = platform::Utf8ToCp1251(character);
        bytes += converted == "0" && character != "0" ? "?" : converted;
        i += length;
    }
    return bytes;
}

int RunStoreCommand(const std::vector<std::string>& args, driverstore::DriverStore& store,
                    std::string& output) {
    output = kTitle;
    if (args == std::vector<std::string>{"-e"}) return List(store, output);
    if (args.size() == 3 && args[0] == "-f" && args[1] == "-d") {
        return Remove(store, args[2], output);
    }
    if (args.size() == 3 && args[0] == "-i" && args[1] == "-a") {
        return Install(store, args[2], output);
    }
    output += kUsage;
    return 2;
}

}  // namespace installer
