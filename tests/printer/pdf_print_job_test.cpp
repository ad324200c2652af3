/*
 * Printing into a PDF document, with a shell script as the renderer; the working one copies its
 * input, so the document can be compared with the job's bytes. The constructor tries the renderer
 * and refuses with Statement::Write, while finish renders and refuses with Statement::Close. In
 * the refusals tested, the documents directory keeps the names it had.
 */
#include "printer/pdf_print_job.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "case_names.h"
#include "fake_tools.h"

namespace windload {
namespace {

using PdfPrintJobTest = FakeTools;

// Each job renders every job of the run so far, and its new file takes the
// document's place.
TEST_F(PdfPrintJobTest, EachJobRendersTheRunsJobsIntoTheDocument) {
  working_renderer();
  const PdfRenderer renderer = PdfRenderer::find();
  const std::string path = documents().path("plans.pdf");
  // This string outlives the jobs and carries the earlier bytes on: the second job puts "b\r\n"
  // and its rendering is "a\r\nb\r\n".
  std::string run_jobs;
  for (const char* bytes : {"a\r\n", "b\r\n"}) {
    PdfPrintJob job(path, run_jobs, renderer);
    job.put(bytes);
    job.finish();
  }
  EXPECT_EQ(os::ScratchDirectory::contents(path), "a\r\nb\r\n");
  EXPECT_EQ(documents().names(), std::vector<std::string>{"plans.pdf"});
}

struct StartCase {
  const char* name;
  const char* renderer;  // the script, none for a missing windload-pdf
  std::string cause;
};

class PdfPrintJobStarts : public FakeTools, public testing::WithParamInterface<StartCase> {};

// A job that cannot be rendered is refused before anything is printed, and
// leaves no new file behind.
TEST_P(PdfPrintJobStarts, AreRefusedWhenTheRendererCannotRun) {
  if (GetParam().renderer) tool("windload-pdf", GetParam().renderer);
  const PdfRenderer renderer = PdfRenderer::find();
  std::string run_jobs;
  const Refusal refusal = refusal_of([&] { PdfPrintJob job(documents().path("plans.pdf"), run_jobs, renderer); });
  EXPECT_EQ(refusal.statement, Statement::Write);
  EXPECT_EQ(refusal.cause, GetParam().cause);
  EXPECT_TRUE(documents().names().empty());
}

// The cause is the renderer's own message with its leading "windload-pdf: " taken off, as in
// NoFont; Silent writes no message, so its exit status is named instead.
INSTANTIATE_TEST_SUITE_P(
    Renderers, PdfPrintJobStarts,
    testing::Values(StartCase{"Missing", nullptr, "windload-pdf cannot be run: No such file or directory"},
                    StartCase{"NoFont", "echo 'windload-pdf: no font' >&2; exit 1", "no font"},
                    StartCase{"Silent", "exit 2", "windload-pdf exited with status 2"}),
    kCaseName);

TEST_F(PdfPrintJobTest, ARenderingThatFailsRefusesTheCloseAndKeepsTheLastDocument) {
  working_renderer();
  const std::string path = documents().path("plans.pdf");
  // The temporary stream closes at the end of this statement, so the text is in the file before
  // the job starts.
  std::ofstream(path) << "earlier";
  const PdfRenderer renderer = PdfRenderer::find();
  std::string run_jobs;
  PdfPrintJob job(path, run_jobs, renderer);
  job.put("a\r\n");
  // This script would fail the constructor's check too, so it replaces the working one only once
  // the job exists.
  tool("windload-pdf", "cat > /dev/null; echo 'windload-pdf: cairo: out of memory' >&2; exit 1");
  const Refusal refusal = refusal_of([&] { job.finish(); });
  EXPECT_EQ(refusal.statement, Statement::Close);
  EXPECT_EQ(refusal.cause, "cairo: out of memory");
  EXPECT_EQ(os::ScratchDirectory::contents(path), "earlier");
  EXPECT_EQ(documents().names(), std::vector<std::string>{"plans.pdf"});
}

}  // namespace
}  // namespace windload
