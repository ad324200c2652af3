/*
 * How the text of a printer setting picks a kind of printer and its target. Each case passes one
 * value to printer_setting and compares the kind, target and text that come back. A leading "|" or
 * "lp:" decides before a ".pdf" ending does, and the other nonempty values here name a file.
 */
#include "printer/printer_setting.h"

#include <string>

#include <gtest/gtest.h>

#include "case_names.h"
#include "os/system.h"

namespace windload {
namespace {

using Kind = PrinterSetting::Kind;

struct SettingCase {
  const char* name;
  const char* value;
  Kind kind;
  std::string target;
};

class SettingCases : public testing::TestWithParam<SettingCase> {};

TEST_P(SettingCases, TakeTheFormTheirFirstBytesOrTheirEndingSay) {
  const PrinterSetting setting = printer_setting(GetParam().value);
  EXPECT_EQ(setting.kind, GetParam().kind);
  EXPECT_EQ(setting.target, GetParam().target);
  // The text keeps the prefix that the target loses: "lp:office" gives the target "office" and the
  // text "lp:office".
  EXPECT_EQ(setting.text, GetParam().value);
}

// An empty value is Unset but still has a target, the default file. The ending matches in capitals
// too, and the target keeps its spelling, as "dir/PLANS.Pdf" does.
INSTANTIATE_TEST_SUITE_P(
    Forms, SettingCases,
    testing::Values(SettingCase{"Empty", "", Kind::Unset, std::string(os::kDefaultPrinterFile)},
                    SettingCase{"File", "out/prn.txt", Kind::File, "out/prn.txt"},
                    SettingCase{"Command", "|lpr -P a", Kind::Command, "lpr -P a"},
                    SettingCase{"CommandEndingInPdf", "|cat > a.pdf", Kind::Command, "cat > a.pdf"},
                    SettingCase{"Pdf", "plans.pdf", Kind::Pdf, "plans.pdf"},
                    SettingCase{"PdfInCapitals", "dir/PLANS.Pdf", Kind::Pdf, "dir/PLANS.Pdf"},
                    // ".pdf" alone names no document: a file of that name.
                    SettingCase{"PdfEndingAlone", ".pdf", Kind::File, ".pdf"},
                    SettingCase{"DefaultLp", "lp:", Kind::Lp, ""},
                    SettingCase{"LpDestination", "lp:office", Kind::Lp, "office"},
                    // The prefix decides before the ending does.
                    SettingCase{"LpDestinationEndingInPdf", "lp:plans.pdf", Kind::Lp, "plans.pdf"}),
    kCaseName);

}  // namespace
}  // namespace windload
