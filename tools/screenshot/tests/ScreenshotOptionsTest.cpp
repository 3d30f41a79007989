/*
 * Pins down how ParseScreenshotOptions turns an argument list into options. Each test passes the
 * arguments without a program name, then checks either the returned fields or, for a bad command
 * line, an empty result together with a message in error. The tests share no state, so they can
 * run in any order.
 */
#include <gtest/gtest.h>

#include "platform/forms/VirtualKeys.h"
#include "tools/screenshot/ScreenshotOptions.h"

namespace {

TEST(ScreenshotOptions, ReadsClassOutputAndOptions) {
    std::string error;
    // The level starts with a dash on purpose: -12.5 must be read as the value of --level, not as
    // another option.
    const auto options =
        ParseScreenshotOptions({"TWindmillGameForm", "out.png", "--size", "1024x768", "--keys",
                                "Space,F2,Ctrl+C", "--ticks", "5", "--level", "-12.5"},
                               error);
    // ASSERT rather than EXPECT, because the lines below dereference options and must not run when
    // parsing failed.
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->className, "TWindmillGameForm");
    EXPECT_EQ(options->output, "out.png");
    EXPECT_EQ(options->width, 1024);
    EXPECT_EQ(options->height, 768);
    // The count is asserted first so that indexing keys stays in range.
    ASSERT_EQ(options->keys.size(), 3u);
    EXPECT_EQ(options->keys[0].virtualKey, forms::kVkSpace);
    EXPECT_EQ(options->keys[1].virtualKey, forms::kVkF2);
    // Ctrl+C is one key entry, not two: the letter goes in virtualKey and the modifier in
    // withCtrl.
    EXPECT_EQ(options->keys[2].virtualKey, 'C');
    EXPECT_TRUE(options->keys[2].withCtrl);
    EXPECT_EQ(options->ticks, 5);
    EXPECT_EQ(options->level, -12.5);
}

TEST(ScreenshotOptions, ARecordingIsPlayedToItsEndUnlessAMomentIsGiven) {
    std::string error;
    const auto whole = ParseScreenshotOptions({"TKiteGameForm", "k.png", "--wav", "a.wav"}, error);
    ASSERT_TRUE(whole) << error;
    EXPECT_EQ(whole->wav, "a.wav");
    EXPECT_FALSE(whole->at);
    const auto part =
        ParseScreenshotOptions({"TKiteGameForm", "k.png", "--wav", "a.wav", "--at", "2.5"}, error);
    ASSERT_TRUE(part) << error;
    EXPECT_EQ(part->at, 2.5);
}

TEST(ScreenshotOptions, DefaultsToTheDesignSize) {
    std::string error;
    const auto options = ParseScreenshotOptions({"TVirtKbdForm", "k.png"}, error);
    ASSERT_TRUE(options);
    EXPECT_EQ(options->width, 800);
    EXPECT_EQ(options->height, 600);
    EXPECT_TRUE(options->keys.empty());
    EXPECT_FALSE(options->level);
}

TEST(ScreenshotOptions, NoClassAsksForTheListOfClasses) {
    for (const std::vector<std::string> args :
         {std::vector<std::string>{}, {"--size", "1024x768"}}) {
        std::string error;
        const auto options = ParseScreenshotOptions(args, error);
        ASSERT_TRUE(options) << error;
        EXPECT_TRUE(options->listClasses);
    }
    std::string error;
    EXPECT_FALSE(ParseScreenshotOptions({"TVirtKbdForm", "k.png"}, error)->listClasses);
}

TEST(ScreenshotOptions, HelpAsksForTheUsageWhereverItStands) {
    // Help also lifts the need for a class and an output file, as the first two cases show.
    for (const std::vector<std::string> args : {std::vector<std::string>{"--help"},
                                                {"-h"},
                                                {"TVirtKbdForm", "k.png", "--help"},
                                                {"--size", "1024x768", "--help"}}) {
        std::string error;
        const auto options = ParseScreenshotOptions(args, error);
        ASSERT_TRUE(options) << error;
        EXPECT_TRUE(options->usage);
    }
}

TEST(ScreenshotOptions, KeyboardTakesNoValue) {
    std::string error;
    // The flag stands right before the output name, so a parser that gave it a value would swallow
    // w.png and leave output unset.
    const auto options =
        ParseScreenshotOptions({"TWaveGameForm", "--keyboard", "w.png", "--ticks", "2"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->keyboard);
    EXPECT_EQ(options->output, "w.png");
    EXPECT_EQ(options->ticks, 2);
}

TEST(ScreenshotOptions, RejectsBadCommandLines) {
    // Each row has one fault. For example, 0x600 has the right form but a zero width, and --at 2
    // is a valid number but has no --wav to apply to.
    const std::vector<std::vector<std::string>> cases = {
        {"TVirtKbdForm"},
        {"TVirtKbdForm", "k.png", "extra"},
        {"TVirtKbdForm", "k.png", "--size", "800"},
        {"TVirtKbdForm", "k.png", "--size", "0x600"},
        {"TVirtKbdForm", "k.png", "--keys", "Space,Hyper"},
        {"TVirtKbdForm", "k.png", "--ticks", "-1"},
        {"TVirtKbdForm", "k.png", "--ticks", "many"},
        {"TVirtKbdForm", "k.png", "--level", "loud"},
        {"TVirtKbdForm", "k.png", "--level"},
        {"TVirtKbdForm", "k.png", "--colour", "red"},
        {"TVirtKbdForm", "k.png", "--at", "2"},
        {"TVirtKbdForm", "k.png", "--wav", "a.wav", "--at", "-1"},
        {"TVirtKbdForm", "k.png", "--wav", "a.wav", "--at", "soon"},
    };
    for (const auto& args : cases) {
        // A new string per case, so a message from an earlier row cannot satisfy the check below.
        std::string error;
        EXPECT_FALSE(ParseScreenshotOptions(args, error)) << testing::PrintToString(args);
        EXPECT_FALSE(error.empty()) << testing::PrintToString(args);
    }
}

}  // namespace
