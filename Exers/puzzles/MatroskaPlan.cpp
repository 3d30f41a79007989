/*
 * Turns the sequence plan into three ini values and back, next to a separate on/off switch.
 * Reading is strict: order, flags and keep value are parsed on their own, and one bad or missing
 * value discards the whole plan, so a caller gets a complete plan or nothing. No value is cached;
 * each call goes to the file again.
 */
#include "MatroskaPlan.h"

#include <QString>
#include <QStringList>
#include <utility>

#include "platform/system/IniFile.h"

namespace {

constexpr int kRows = TMatroskaConfigForm::kRows;
const char* const kSection = "matroska";

// "3,0,12,..." holding each exercise once.
std::optional<TMatroskaConfigForm::Order> ParseOrder(const std::string& text) {
    // split keeps empty parts, so a trailing comma after thirteen numbers makes fourteen parts and
    // is refused.
    const QStringList parts = QString::fromStdString(text).split(',');
    if (parts.size() != kRows) return std::nullopt;
    TMatroskaConfigForm::Order order{};
    std::array<bool, kRows> seen{};
    for (int i = 0; i < kRows; ++i) {
        bool ok = false;
        const int exercise = parts[i].trimmed().toInt(&ok);
        // The range is tested before seen is indexed. Thirteen different numbers from 0 to 12 can
        // only be a permutation, so no exercise is missing either.
        if (!ok || exercise < 0 || exercise >= kRows || seen[exercise]) return std::nullopt;
        seen[exercise] = true;
        order[i] = exercise;
    }
    return order;
}

// "1101..." with at least one exercise on: the dialog accepts no empty plan.
std::optional<TMatroskaConfigForm::Enabled> ParseEnabled(const std::string& text) {
    // Flag i belongs to place i of the order, not to exercise i.
    if (text.size() != kRows || text.find('1') == std::string::npos) return std::nullopt;
    TMatroskaConfigForm::Enabled enabled{};
    for (int i = 0; i < kRows; ++i) {
        if (text[i] != '0' && text[i] != '1') return std::nullopt;
        enabled[i] = text[i] == '1';
    }
    return enabled;
}

std::optional<bool> ParseFlag(const std::string& text) {
    if (text == "1") return true;
    if (text == "0") return false;
    return std::nullopt;
}

}  // namespace

MatroskaPlanStore::MatroskaPlanStore(std::string path) : path_(std::move(path)) {}

bool MatroskaPlanStore::Remembered() const {
    return platform::IniFile(path_).ReadString(kSection, "remember", "0") == "1";
}

bool MatroskaPlanStore::SetRemembered(bool on) {
    return platform::IniFile(path_).WriteString(kSection, "remember", on ? "1" : "0");
}

std::optional<MatroskaPlan> MatroskaPlanStore::Read() const {
    const platform::IniFile file(path_);
    const auto order = ParseOrder(file.ReadString(kSection, "order", ""));
    const auto enabled = ParseEnabled(file.ReadString(kSection, "enabled", ""));
    const auto keep = ParseFlag(file.ReadString(kSection, "keep", ""));
    if (!order || !enabled || !keep) return std::nullopt;
    return MatroskaPlan{*order, *enabled, *keep};
}

bool MatroskaPlanStore::HasPlan() const {
    const platform::IniFile file(path_);
    // The remember switch does not count as a plan, and a key with an empty value counts as
    // absent.
    for (const char* key : {"order", "enabled", "keep"})
        if (!file.ReadString(kSection, key, "").empty()) return true;
    return false;
}

bool MatroskaPlanStore::Write(const MatroskaPlan& plan) {
    QStringList order;
    std::string enabled;
    for (int i = 0; i < kRows; ++i) {
        order << QString::number(plan.order[i]);
        enabled += plan.enabled[i] ? '1' : '0';
    }
    platform::IniFile file(path_);
    // The first failed write ends the chain, so the keys after it are not tried.
    return file.WriteString(kSection, "order", order.join(',').toStdString()) &&
           file.WriteString(kSection, "enabled", enabled) &&
           file.WriteString(kSection, "keep", plan.keepPrevious ? "1" : "0");
}
