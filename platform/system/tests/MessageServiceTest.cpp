/*
 * Checks where a message goes: to standard error without a presenter, otherwise to the presenter
 * set last or the innermost recorder. The presenter is shared by the whole process, so the second
 * test ends by removing its own.
 */
#include <gtest/gtest.h>

#include "platform/system/MessageService.h"

namespace {

TEST(MessageService, StandardErrorShowsCaptionAndText) {
    testing::internal::CaptureStderr();
    platform::ShowMessage("Нет файла");
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_NE(printed.find("Орвена-7"), std::string::npos);
    EXPECT_NE(printed.find("Нет файла"), std::string::npos);
}

TEST(MessageService, RecorderKeepsMessagesAndRestoresThePresenterBefore) {
    std::vector<std::string> shown;
    platform::SetMessagePresenter([&](const std::string& caption, const std::string& text) {
        shown.push_back(caption + "|" + text);
    });
    {
        // Recorders nest like a stack. The second message reaches the inner one alone, so outer
        // holds the first and the third.
        platform::MessageRecorder outer;
        platform::ShowMessage("первое");
        {
            platform::MessageRecorder inner;
            platform::ShowMessageBox("Ошибка", "второе");
            ASSERT_EQ(inner.Messages().size(), 1u);
            EXPECT_EQ(inner.Messages()[0].caption, "Ошибка");
            EXPECT_EQ(inner.Messages()[0].text, "второе");
        }
        platform::ShowMessage("третье");
        ASSERT_EQ(outer.Messages().size(), 2u);
        EXPECT_EQ(outer.Messages()[0].caption, "Орвена-7");
        EXPECT_EQ(outer.Messages()[1].text, "третье");
        outer.Clear();
        EXPECT_TRUE(outer.Messages().empty());
    }
    platform::ShowMessage("четвёртое");
    EXPECT_EQ(shown, std::vector<std::string>{"Орвена-7|четвёртое"});

    // The presenter refers to the local vector shown, so it must be gone before the test returns.
    platform::SetMessagePresenter({});
    testing::internal::CaptureStderr();
    platform::ShowMessage("пятое");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("пятое"), std::string::npos);
}

}  // namespace
