/*
 * Printing through lp, with shell scripts in place of windload-pdf and lp. The job's constructor
 * checks both tools and refuses with Statement::Write; finish has the bytes put so far rendered
 * and passed to lp, and refuses with Statement::Close. PdfRenderer::find raises nothing for a
 * missing tool, so that refusal comes from the job.
 */
#include "printer/lp_print_job.h"

#include <string>

#include <gtest/gtest.h>

#include "case_names.h"
#include "fake_tools.h"

namespace windload {
namespace {

using LpPrintJobTest = FakeTools;

// lp is given the whole rendered document, its destination and the job's
// name, and keeps its request id to itself.
TEST_F(LpPrintJobTest, TheRenderedDocumentGoesToLp) {
  working_renderer();
  const std::string spooled = documents().path("spooled");
  // The first write replaces the file with lp's arguments on one line and cat appends its input,
  // so one comparison covers both.
  tool("lp", "echo \"$@\" > '" + spooled + "'; cat >> '" + spooled + "'");
  const PdfRenderer renderer = PdfRenderer::find();
  LpPrintJob job("office", renderer);
  job.put("a\r\n");
  job.put("b\r\n");
  job.finish();
  EXPECT_EQ(os::ScratchDirectory::contents(spooled), "-s -t windload -d office\na\r\nb\r\n");
}

TEST_F(LpPrintJobTest, AJobIsRefusedAtItsStartWithoutLpOrItsRenderer) {
  const PdfRenderer missing = PdfRenderer::find();
  Refusal refusal = refusal_of([&] { LpPrintJob job("office", missing); });
  EXPECT_EQ(refusal.statement, Statement::Write);
  EXPECT_EQ(refusal.cause, "lp:office: windload-pdf cannot be run: No such file or directory");

  tool("windload-pdf", "echo 'no font' >&2; exit 1");
  const PdfRenderer without_font = PdfRenderer::find();
  refusal = refusal_of([&] { LpPrintJob job("office", without_font); });
  EXPECT_EQ(refusal.cause, "lp:office: windload-pdf: no font");

  working_renderer();
  const PdfRenderer renderer = PdfRenderer::find();
  // With an empty destination the prefix "lp:" meets the separator ": ", hence the "lp::" below.
  refusal = refusal_of([&] { LpPrintJob job("", renderer); });
  EXPECT_EQ(refusal.statement, Statement::Write);
  EXPECT_EQ(refusal.cause, "lp:: lp is not found on PATH");
}

struct CloseCase {
  const char* name;
  const char* renderer;
  const char* lp;
  std::string cause;
};

class LpPrintJobCloses : public FakeTools, public testing::WithParamInterface<CloseCase> {};

TEST_P(LpPrintJobCloses, AreRefusedWhenTheRendererOrLpFails) {
  working_renderer();
  tool("lp", GetParam().lp);
  const PdfRenderer renderer = PdfRenderer::find();
  LpPrintJob job("office", renderer);
  job.put("a\r\n");
  // A renderer that exits 1 would be refused by the constructor's check, so the case's script goes
  // in after the job has started.
  tool("windload-pdf", GetParam().renderer);
  const Refusal refusal = refusal_of([&] { job.finish(); });
  EXPECT_EQ(refusal.statement, Statement::Close);
  EXPECT_EQ(refusal.cause, GetParam().cause);
}

// LpStopsReading renders 200000 bytes, more than the 65536 a Linux pipe holds by default, so the
// writing cannot complete once lp has gone; lp's exit status 0 would not show the loss.
INSTANTIATE_TEST_SUITE_P(
    Failures, LpPrintJobCloses,
    testing::Values(CloseCase{"RendererFails", "cat > /dev/null; echo 'windload-pdf: cairo: out of memory' >&2; exit 1",
                              "cat > /dev/null", "lp:office: windload-pdf: cairo: out of memory"},
                    CloseCase{"LpFails", "cat", "cat > /dev/null; exit 1", "lp:office: lp exited with status 1"},
                    CloseCase{"LpStopsReading", "head -c 200000 /dev/zero", "exit 0",
                              "lp:office: lp stopped reading its job"}),
    kCaseName);

}  // namespace
}  // namespace windload
