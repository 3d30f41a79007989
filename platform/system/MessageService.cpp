#include "MessageService.h"

#include <iostream>
#include <mutex>

namespace platform {
namespace {

constexpr const char* kProgramTitle = "Орвена-7";

std::mutex presenterMutex;
MessagePresenter presenter;

void PrintToStandardError(const std::string& caption, const std::string& text) {
    std::cerr << caption << ": " << text << std::endl;
}

// Swaps in a presenter and hands back the one it replaces.
MessagePresenter ExchangePresenter(MessagePresenter next) {
    std::lock_guard lock(presenterMutex);
    std::swap(presenter, next);
    return next;
}

}  // namespace

void ShowMessageBox(const std::string& caption, const std::string& text) {
    MessagePresenter current;
    {
        std::lock_guard lock(presenterMutex);
        current = presenter;
    }
    // Called outside the lock: a modal box may run an event loop that shows
    // another message.
    if (current) {
        current(caption, text);
    } else {
        PrintToStandardError(caption, text);
    }
}

void ShowMessage(const std::string& text) { ShowMessageBox(kProgramTitle, text); }

void SetMessagePresenter(MessagePresenter next) { ExchangePresenter(std::move(next)); }

MessageRecorder::MessageRecorder()
    : previous_(ExchangePresenter([this](const std::string& caption, const std::string& text) {
          messages_.push_back(RecordedMessage{caption, text});
      })) {}

MessageRecorder::~MessageRecorder() { ExchangePresenter(std::move(previous_)); }

const std::vector<RecordedMessage>& MessageRecorder::Messages() const { return messages_; }

void MessageRecorder::Clear() { messages_.clear(); }

}  // namespace platform
