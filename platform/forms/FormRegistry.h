#pragma once
// Window classes by name, for the host and the screenshot tool. A unit
// registers its class with a static FormRegistration.
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

namespace forms {

using FormFactory = std::function<QWidget*()>;
// Puts a created window into the state it has while shown (what its modal
// entry would do), without running a modal loop. True when it handled it.
using FormPreparer = std::function<bool(QWidget* form)>;
// Hands a loudness in dB to a window as its only measure. True when handled.
using LevelFeeder = std::function<bool(QWidget* form, double level)>;

class FormRegistry {
public:
    static FormRegistry& Instance();

    void Register(const std::string& className, FormFactory factory, FormPreparer preparer = {});
    bool Contains(const std::string& className) const;
    // A new window of the class, or nullptr for an unknown name.
    QWidget* Create(const std::string& className) const;
    std::vector<std::string> ClassNames() const;

    // Hooks that apply to whole families (tried in the order added, after the
    // class's own preparer).
    void AddPreparer(FormPreparer preparer);
    void AddLevelFeeder(LevelFeeder feeder);
    bool Prepare(const std::string& className, QWidget* form) const;
    bool FeedLevel(QWidget* form, double level) const;

private:
    struct Entry {
        std::string name;
        FormFactory factory;
        FormPreparer preparer;
    };
    const Entry* Find(const std::string& className) const;

    std::vector<Entry> entries_;
    std::vector<FormPreparer> preparers_;
    std::vector<LevelFeeder> feeders_;
};

struct FormRegistration {
    FormRegistration(const char* className, FormFactory factory, FormPreparer preparer = {}) {
        FormRegistry::Instance().Register(className, std::move(factory), std::move(preparer));
    }
};

}  // namespace forms
