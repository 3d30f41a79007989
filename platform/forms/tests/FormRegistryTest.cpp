/*
 * Registers two form classes with a registry and follows them through creation, preparation and
 * level feeding. The factories return bare pointers that the test takes over, and the hooks write
 * to local variables that show which of them ran.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <memory>

#include "platform/forms/FormRegistry.h"

namespace forms {
namespace {

TEST(FormRegistry, CreatesRegisteredClassesAndRunsTheirHooks) {
    FormRegistry registry;
    registry.Register(
        "TProbe", [] { return new QLabel("probe"); },
        [](QWidget* form) {
            // The cast holds because this hook belongs to the class whose factory makes a QLabel.
            static_cast<QLabel*>(form)->setText("prepared");
            return true;
        });
    registry.Register("TPlain", [] { return new QWidget; });
    std::vector<std::string> order;
    registry.AddPreparer([&](QWidget*) {
        order.push_back("family");
        return false;
    });
    double fed = 0;
    registry.AddLevelFeeder([&](QWidget* form, double level) {
        fed = level;
        return qobject_cast<QLabel*>(form) != nullptr;
    });

    // Names come back in registration order, which here is not alphabetical.
    EXPECT_EQ(registry.ClassNames(), (std::vector<std::string>{"TProbe", "TPlain"}));
    EXPECT_EQ(registry.Create("TMissing"), nullptr);
    std::unique_ptr<QWidget> probe(registry.Create("TProbe"));
    std::unique_ptr<QWidget> plain(registry.Create("TPlain"));
    ASSERT_NE(probe, nullptr);

    EXPECT_TRUE(registry.Prepare("TProbe", probe.get()));
    EXPECT_EQ(static_cast<QLabel*>(probe.get())->text(), "prepared");
    EXPECT_TRUE(order.empty());  // the class's own preparer handled it
    // TPlain has no preparer of its own, so the shared one runs, and its false becomes the result.
    EXPECT_FALSE(registry.Prepare("TPlain", plain.get()));
    EXPECT_EQ(order, std::vector<std::string>{"family"});

    EXPECT_TRUE(registry.FeedLevel(probe.get(), -12.5));
    // Checked before the next feed, because the feeder stores the level before it tests the form's
    // type.
    EXPECT_EQ(fed, -12.5);
    EXPECT_FALSE(registry.FeedLevel(plain.get(), 3.0));
}

}  // namespace
}  // namespace forms
