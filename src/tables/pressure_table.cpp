#include "tables/pressure_table.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <span>
#include <string_view>

#include "runtime/records.h"
#include "runtime/units.h"
#include "steps/output_preparation.h"
#include "text/cp932_text.h"
#include "velocity_pressure/velocity_pressure.h"

namespace windload {

namespace {

constexpr std::string_view kTitle = "*** 建 築 物 の 風 圧 力 計 算 表 ***"_sj;
static_assert(kTitle.size() == 37);

// The headers are one statement each; their records differ in width, so each
// record is a layout of its own, checked on its own and joined below.
constexpr LayoutItem kLowTitleRecord[] = {Text("0"), Blanks(15), Text(kTitle)};
constexpr LayoutItem kLowAttributionRecord[] = {
    Text(" "), Blanks(19), Text("windload: wind loads on buildings"), Blanks(15), Text("Unit:Kg/m2"),
};
constexpr LayoutItem kLowColumnTitlesRecord[] = {
    Text("0"), Text("  H(m)"), Blanks(3), Text("C=1.0"),
    Blanks(2), Text("C=0.2"), Blanks(2), Text("C=0.3"), Blanks(2), Text("C=0.4"),
    Blanks(2), Text("C=0.5"), Blanks(2), Text("C=0.6"), Blanks(2), Text("C=.65"),
    Blanks(2), Text("C=0.7"), Blanks(2), Text("C=0.8"), Blanks(2), Text("C=0.9"),
};
static_assert(records_are_wide(kLowTitleRecord, 1 + 15 + 37));
static_assert(records_are_wide(kLowAttributionRecord, 1 + 19 + 33 + 15 + 10));
static_assert(records_are_wide(kLowColumnTitlesRecord, 78));

constexpr LayoutItem kHighTitleRecord[] = {Text("0"), Blanks(7), Text(kTitle)};
constexpr LayoutItem kHighAttributionRecord[] = {
    Text(" "), Blanks(11), Text("windload - wind loads on buildings"), Blanks(2), Text("Unit:Kg/m2"),
};
constexpr LayoutItem kHighColumnTitlesRecord[] = {
    Text("0"), Text("  H(m)"), Blanks(3), Text("C=1.0"),
    Blanks(2), Text("C=1.1"), Blanks(2), Text("C=1.2"), Blanks(2), Text("C=1.3"),
    Blanks(2), Text("C=1.4"), Blanks(2), Text("C=1.5"), Blanks(2), Text("C=1.6"),
};
static_assert(records_are_wide(kHighTitleRecord, 1 + 7 + 37));
static_assert(records_are_wide(kHighAttributionRecord, 1 + 11 + 34 + 2 + 10));
static_assert(records_are_wide(kHighColumnTitlesRecord, 57));

// The four header records: title, attribution, column titles, an empty record.
constexpr auto kLowHeader = joined_records<RecordsEnd::EmptyRecord>(kLowTitleRecord, kLowAttributionRecord,
                                                                   kLowColumnTitlesRecord);
constexpr auto kHighHeader = joined_records<RecordsEnd::EmptyRecord>(kHighTitleRecord, kHighAttributionRecord,
                                                                    kHighColumnTitlesRecord);

// One row: the height, then q and the products. A High row has seven values
// for the ten fields, and its record ends where they run out.
constexpr LayoutItem kRowFields[] = {RealField(6, 1), Blanks(1)};
constexpr LayoutItem kRow[] = {Text(" "), RealField(6, 2), Blanks(2), Repeat(10, kRowFields)};
static_assert(records_are_wide(kRow, 78));

// The shape coefficients after "C=1.0", as 32-bit reals.
constexpr float kLowCoefficients[] = {0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.65f, 0.7f, 0.8f, 0.9f};
constexpr float kHighCoefficients[] = {1.1f, 1.2f, 1.3f, 1.4f, 1.5f, 1.6f};

// A form's coefficients in three groups of four, zeros after the last: a
// row's products are made four at a time.
constexpr std::size_t kProductRoom = 12;
using Coefficients = std::array<float, kProductRoom>;

template <std::size_t N>
constexpr Coefficients padded(const float (&coefficients)[N]) {
  static_assert(N <= kProductRoom);
  Coefficients padded{};
  for (std::size_t i = 0; i < N; ++i) padded[i] = coefficients[i];
  return padded;
}

struct TableForm {
  Layout header;
  Coefficients coefficients;
  std::size_t coefficient_count;
  PaperMessage paper_message;  // only the Low table has an empty line before it
};

constexpr TableForm kLowForm{kLowHeader, padded(kLowCoefficients), std::size(kLowCoefficients),
                             PaperMessage::AfterEmptyLine};
constexpr TableForm kHighForm{kHighHeader, padded(kHighCoefficients), std::size(kHighCoefficients),
                              PaperMessage::Alone};

constexpr int kRowsPerGroup = 5;
constexpr int kRowsPerPage = 45;

const TableForm& form_of(ColumnSet column_set) {
  return column_set == ColumnSet::Low ? kLowForm : kHighForm;
}

// Stores q × C for every coefficient at `products`. The exact product of two
// 32-bit reals has at most 48 significant bits, which extended precision
// holds, so that storing it rounds once: the 32-bit multiply, which rounds
// the exact product once too, gives the same real, four at a time.
void store_products(float q, const Coefficients& coefficients, float* products) {
  using FourReals [[gnu::vector_size(16)]] = float;
  const FourReals qs = {q, q, q, q};
  for (std::size_t at = 0; at < kProductRoom; at += 4) {
    FourReals four;
    std::memcpy(&four, coefficients.data() + at, sizeof four);
    four *= qs;
    std::memcpy(products + at, &four, sizeof four);
  }
}

void write_row(RunContext& run, const TableForm& form, RecordPlan& row, Unit unit, float row_height) {
  std::array<float, 2 + kProductRoom> values;
  const float q = velocity_pressure(row_height);
  values[0] = row_height;
  values[1] = q;
  store_products(q, form.coefficients, values.data() + 2);
  write_records(run, unit, row, std::span(values).first(2 + form.coefficient_count));
}

}  // namespace

void print_pressure_table(RunContext& run, ColumnSet column_set, Unit unit, std::int32_t height) {
  const TableForm& form = form_of(column_set);
  // Planned once, walked for every row and page.
  RecordPlan row_plan(kRow);
  RecordPlan header_plan(form.header);
  RecordPlan form_feed_plan(kFormFeedRecord);
  int group_rows = 0;
  int page_rows = 0;
  prepare_output(run, unit, form.paper_message);
  write_records(run, unit, header_plan, {});
  for (std::int32_t row = 1; row <= height; ++row) {
    // A whole number of metres below 10^4: exact as a real.
    write_row(run, form, row_plan, unit, static_cast<float>(row));
    if (++group_rows == kRowsPerGroup) {
      write_plain_line(run, unit);
      group_rows = 0;
    }
    if (++page_rows == kRowsPerPage) {
      write_records(run, unit, form_feed_plan, {});
      write_records(run, unit, header_plan, {});
      page_rows = 0;
    }
  }
  write_records(run, unit, form_feed_plan, {});
  close_unit(run, unit);
}

}  // namespace windload
