// The help book: "Orvena-7 v1.4.chm" in the installation folder (a small HTML
// index, so the programs' existence checks find it) and its pages in
// help/Orvena-7 v1.4/: index.html, which the launcher opens (F1 in the menu)
// and which leads to every page, one page per exercise, the pages of the
// programs and signal units, and one per dialog. The exercise pictures beside
// them are rendered from the windows after the build (cmake/HelpPictures.cmake).
#include <string>
#include <vector>

#include "HelpContent.h"
#include "kit/AssetRegistry.h"

namespace help {

std::string PicturePath(const std::string& pageFile) {
    return "pictures/" + pageFile.substr(0, pageFile.rfind('.')) + ".png";
}

}  // namespace help

namespace {

using help::ExercisePage;
using help::Item;
using help::TextPage;

// The windows open the first of the two books that exists; both hold every page.
struct Book {
    const char* file;    // beside the programs
    const char* folder;  // its pages, under help/
};
constexpr Book kBooks[] = {{"Orvena-7 v1.4.chm", "Orvena-7 v1.4"},
                           {"sound_help.chm", "sound_help"}};

const char* kStyle =
    "body{font-family:'Liberation Sans',Arial,sans-serif;background:#fff8e6;color:#342840;"
    "margin:2em auto;max-width:44em;line-height:1.5}"
    "h1{color:#800000}h2{color:#800000;font-size:1.1em;margin-bottom:.2em}"
    "a{color:#2a64b4}li{margin:.2em 0}pre,code{color:#1f4e8c}";

std::string Document(const std::string& title, const std::string& body) {
    return "<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
           title + "</title>\n<style>" + kStyle + "</style>\n</head>\n<body>\n<h1>" + title +
           "</h1>\n" + body + "</body>\n</html>\n";
}

std::string Link(const std::string& file, const std::string& text) {
    return "<a href=\"" + file + "\">" + text + "</a>";
}

std::string FooterLinks() {
    return "<p>" + Link("index.html", "Содержание") + " · " +
           Link("window.html", "Общие кнопки и клавиши") + "</p>\n";
}

std::string Section(const std::string& heading, const std::string& text) {
    if (text.empty()) return {};
    return "<h2>" + heading + "</h2>\n<p>" + text + "</p>\n";
}

std::string ItemList(const std::string& heading, const std::vector<Item>& items) {
    if (items.empty()) return {};
    std::string list = "<h2>" + heading + "</h2>\n<ul>\n";
    for (const Item& item : items) {
        list += std::string("<li><b>") + item.name + "</b> — " + item.text + "</li>\n";
    }
    return list + "</ul>\n";
}

std::string TipList(const std::vector<const char*>& tips) {
    if (tips.empty()) return {};
    std::string list = "<h2>Советы</h2>\n<ul>\n";
    for (const char* tip : tips) list += std::string("<li>") + tip + "</li>\n";
    return list + "</ul>\n";
}

// Exercise pictures stand at the right of the text; a dialog's above it.
std::string Picture(bool shown, const char* file, const char* title, const char* align) {
    if (!shown) return {};
    return "<p><img src=\"" + help::PicturePath(file) + "\" alt=\"" + title + "\"" + align +
           "></p>\n";
}

std::string ExerciseDocument(const ExercisePage& page) {
    return Document(
        page.title,
        Picture(page.picture, page.file, page.title, " align=\"right\"") +
            Section("Что тренирует", page.trains) + Section("Как начать", page.start) +
            ItemList("Кнопки внизу экрана", page.settings) + ItemList("Клавиши", page.keys) +
            Section("Что считается успехом", page.success) +
            Section("Строка в отчёте", page.statistics) + TipList(page.tips) + FooterLinks());
}

std::string PageList(const std::vector<TextPage>& pages) {
    std::string list = "<ul>\n";
    for (const TextPage& page : pages) list += "<li>" + Link(page.file, page.title) + "</li>\n";
    return list + "</ul>\n";
}

std::string IndexDocument() {
    std::string body =
        "<p>Орвена-7 — тренажёр речи с обратной связью по голосу. Голос ребёнка управляет "
        "картинкой на экране: мельница крутится, пока он дует, вертолёт поднимается вместе с "
        "голосом. Педагог выбирает упражнение в меню, настраивает его кнопками внизу экрана, а "
        "в конце занятия сохраняет отчёт.</p>\n"
        "<h2>Как пользоваться</h2>\n" +
        PageList(help::ProgramPages()) + "<p>" + Link("signal_check.html", "Проверка сигнала") +
        " — микрофон и блок.</p>\n" + "<h2>Упражнения</h2>\n<ol>\n";
    for (const ExercisePage& page : help::ExercisePages()) {
        if (page.listed) body += "<li>" + Link(page.file, page.title) + "</li>\n";
    }
    body += "</ol>\n<h2>Окна настройки</h2>\n" + PageList(help::DialogPages());
    return Document("Орвена-7", body);
}

std::string TextDocument(const TextPage& page) {
    return Document(page.title,
                    Picture(page.picture, page.file, page.title, "") + page.body + FooterLinks());
}

void RegisterTextPages(kit::AssetRegistry& registry, const std::string& folder,
                       const std::vector<TextPage>& pages) {
    for (const TextPage& page : pages) {
        registry.AddText(folder + page.file, [&page] { return TextDocument(page); });
    }
}

void RegisterBook(kit::AssetRegistry& registry, const Book& book) {
    const std::string pages = std::string("help\\") + book.folder + "\\";
    for (const ExercisePage& page : help::ExercisePages()) {
        registry.AddText(pages + page.file, [&page] { return ExerciseDocument(page); });
    }
    RegisterTextPages(registry, pages, help::ProgramPages());
    RegisterTextPages(registry, pages, help::DialogPages());
    registry.AddText(pages + "index.html", IndexDocument);
    // The book itself leads to the pages beside it.
    const std::string link = std::string("<p><a href=\"help/") + book.folder +
                             "/index.html\">Справка Орвена-7</a></p>\n";
    registry.AddText(book.file, [link] { return Document("Орвена-7", link); });
}

}  // namespace

ORVENA_ASSETS(help) {
    for (const Book& book : kBooks) RegisterBook(registry, book);
}
