#pragma once
// Message boxes as a service: a presenter shows them (a modal Qt box when a Qt
// program installs one, standard error otherwise); tests install a recorder.
#include <functional>
#include <string>
#include <vector>

namespace platform {

// Texts are UTF-8. Returns when the user has answered.
void ShowMessageBox(const std::string& caption, const std::string& text);
// A box captioned with the program's title.
void ShowMessage(const std::string& text);

using MessagePresenter = std::function<void(const std::string& caption, const std::string& text)>;
// Replaces the presenter; an empty one restores standard error.
void SetMessagePresenter(MessagePresenter presenter);

struct RecordedMessage {
    std::string caption;
    std::string text;
};

// While it lives, messages are kept instead of shown and answered at once.
// UI thread only, like the boxes it stands in for.
class MessageRecorder {
public:
    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;
    const std::vector<RecordedMessage>& Messages() const;
    void Clear();

private:
    std::vector<RecordedMessage> messages_;
    MessagePresenter previous_;
};

}  // namespace platform
