/*
 * Checks ParseInfPackage on one file that combines the accepted spellings and on a table of files
 * it must refuse, each with the reason expected in the message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/driverstore/InfPackage.h"

namespace driverstore {
namespace {

TEST(InfPackageTest, ReadsSectionsStringsAndDevicesInAnyCase) {
    // Mixes a byte-order mark, CRLF line ends, varied case, comments, and a [Strings] section that
    // follows its first use.
    const std::string text =
        "\xEF\xBB\xBF; the unit\r\n"
        "[version]\r\n"
        "Signature=\"$Linux$\"\r\n"
        "provider = %Maker% ; who made it\r\n"
        "Class=Ports\r\n"
        "DriverVer=12/21/2026,1.4.0.0\r\n"
        "[DEVICES]\r\n"
        "%UnitDesc% = usb\\vid_10c4&pid_ea61\r\n"
        "USB\\VID_10C4&PID_EA60\r\n"
        "[Strings]\r\n"
        "Maker=\"Silicon Laboratories Inc.\"\r\n"
        "UnitDesc=\"Блок; 100%%\"\r\n"
        "link=orvena-unit\r\n"
        "Group=dialout\r\n";
    std::string error;
    const auto package = ParseInfPackage(text, error);
    ASSERT_TRUE(package) << error;
    EXPECT_EQ(package->provider, "Silicon Laboratories Inc.");
    EXPECT_EQ(package->className, "Ports");
    EXPECT_EQ(package->driverVersion, "12/21/2026,1.4.0.0");
    // The quoted ';' is not taken for a comment, and "%%" shrinks to one '%'.
    EXPECT_EQ(package->description, "Блок; 100%");
    EXPECT_EQ(package->link, "orvena-unit");
    EXPECT_EQ(package->group, "dialout");
    // In file order, from one line with '=' and one without.
    EXPECT_EQ(package->devices, (std::vector<UsbId>{{"10c4", "ea61"}, {"10c4", "ea60"}}));
}

TEST(InfPackageTest, UnusableFilesAreRefusedWithTheReason) {
    const std::string version = "[Version]\nProvider=Maker\n";
    const std::string devices = "[Devices]\nUSB\\VID_10C4&PID_EA61\n";
    struct Case {
        std::string text;
        std::string reason;
    };
    // The provider is checked before the devices, so a file lacking both reports the provider. In
    // the RUN case the value begins and ends with a quote; Unquoted removes that pair, and the
    // inner quotes left over fail the link pattern.
    const std::vector<Case> cases = {
        {"", "поставщик"},
        {devices, "поставщик"},
        {version, "нет ни одного устройства"},
        {version + "[Devices]\nUSB\\VID_10C4&PID_EA6\n", "Строка 4"},
        {version + "[Devices]\nUSB\\VID_10C4&PID_EA61&MI_00\n", "Строка 4"},
        {version + devices + "[Strings]\nLink=\"x\", RUN+=\"/bin/sh\"\n", "Link"},
        {version + devices + "[Strings]\nLink=../tty0\n", "Link"},
        {version + devices + "[Strings]\nGroup=\"root\", MODE=\"0666\"\n", "Group"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseInfPackage(c.text, error)) << c.text;
        // Looking for the reason keeps a case from passing because the file was refused on other
        // grounds.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " -> " << error;
    }
}

}  // namespace
}  // namespace driverstore
