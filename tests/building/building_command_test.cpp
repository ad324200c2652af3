/*
 * Checks the building command by its answers alone: a list of arguments goes in, and either the
 * output text or an error text comes back. Accepted command lines are compared by their first line
 * or the whole CSV, or only have to be accepted at a limit. Refused ones are held to their exact
 * message. The tests share no state, so they can run in any order.
 */
#include "building/building_command.h"

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace windload::building {
namespace {

using Arguments = std::vector<std::string_view>;

// The version text is handed in, so that --version can be checked against a text chosen here.
command_line::CommandAnswer run(const Arguments& arguments) {
  return run_building_command(arguments, "windload 9.8.7\n");
}

// A refusal gives its whole error text, so that a failed comparison shows why the command line was
// refused.
std::string first_line(const command_line::CommandAnswer& answer) {
  if (!answer) return answer.error();
  return answer->substr(0, answer->find('\n'));
}

TEST(BuildingCommand, HelpAndVersion) {
  // Help is answered although --colour is no option of the command and terrain, width and storeys
  // are not given.
  const command_line::CommandAnswer help = run({"--v0=34", "--help", "--colour"});
  ASSERT_TRUE(help) << help.error();
  EXPECT_EQ(help->substr(0, 32), "Usage: windload building --v0=V ");
  // Every line fits a terminal of 80 columns.
  for (std::size_t start = 0, end; (end = help->find('\n', start)) != std::string::npos; start = end + 1) {
    EXPECT_LE(end - start, 79u) << help->substr(start, end - start);
  }
  EXPECT_EQ(*run({"--version"}), "windload 9.8.7\n");
}

// H is the top level unless --height gives it; the options may stand
// anywhere, written with "=" or apart, the last of one given twice counts.
TEST(BuildingCommand, ReadsTheBuildingFromTheCommandLine) {
  EXPECT_EQ(first_line(run({"--v0=30", "--terrain=III", "--width=10", "6"})),
            "# wind load by storey, code of 2000: V0 = 30 m/s, terrain category III, H = 6.00 m, q = 693.8 N/m2");
  // The storeys add up to 4.2 + 3 × 3.6 = 15.0 m; the line has 16.80 because --height replaces the
  // top level.
  EXPECT_EQ(first_line(run({"4.2", "--v0", "34", "3x3.6", "--terrain", "3", "--width", "24,12", "--height=16.8"})),
            "# wind load by storey, code of 2000: V0 = 34 m/s, terrain category III, H = 16.80 m, q = 1296.4 N/m2");
  // 46, i and 9 give way to 30, III and 10. The row can be checked by hand: 832.5 N/m2 × 10 m × 3
  // m is 24975 N, written 24.98 kN, and QX equals PX with one storey.
  EXPECT_EQ(*run({"--v0=46", "--terrain=i", "--width=9", "--csv", "--v0=30", "--terrain=III", "--width=10", "6"}),
            "storey,Z_m,kz,Cf,w_N_m2,band_m,PX_kN,QX_kN\r\n1,6.00,1.0000,1.2000,832.5,3.000,24.98,24.98\r\n");
  // The top level at ZG, and H at ZG above a lower top.
  EXPECT_TRUE(run({"--v0=30", "--terrain=I", "--width=10", "200x1.25"}));
  EXPECT_TRUE(run({"--v0=30", "--terrain=IV", "--width=10", "--height=550", "3"}));
}

TEST(BuildingCommand, EachRefusalIsOneLineNamingWhatIsAllowed) {
  // The rest of each command line is kept usable, so that the message comes from the fault meant.
  // Several cases lie just past a limit: 200x1.26 ends at 252 m where ZG is 250 m, and 200x1 with
  // one more makes 201 storeys. --wid=10 also leaves the width unset, yet the unknown name is what
  // is reported.
  const struct {
    Arguments arguments;
    std::string_view error;
  } cases[] = {
      {{"--terrain=III", "--width=10", "6"},
       "the code of 2000 needs --v0: 30, 32, 34, 36, 38, 40, 42, 44 or 46 (m/s)"},
      {{"--v0=30", "--width=10", "6"}, "the code of 2000 needs --terrain: I, II, III or IV, in either case, or 1 to 4"},
      {{"--v0=30", "--terrain=III", "6"},
       "the building needs --width: BX[,BY] in metres, each above 0 and at most 9999"},
      {{"--v0=30", "--terrain=III", "--width=10"},
       "no storey given: the storey heights from the lowest up, in metres, each HEIGHT or NxHEIGHT"},
      {{"--v0=30", "--terrain=III", "--code=2000", "--width=10", "6"},
       "unknown option '--code': the options are --width, --height, --parapet, --v0, --terrain, --csv, --help, "
       "--version"},
      {{"--v0=30", "--terrain=III", "--wid=10", "6"},
       "unknown option '--wid': the options are --width, --height, --parapet, --v0, --terrain, --csv, --help, "
       "--version"},
      {{"--v0=30", "--terrain=III", "6", "--width"},
       "option '--width' needs a value: BX[,BY] in metres, each above 0 and at most 9999"},
      {{"--v0=31", "--terrain=III", "--width=10", "6"},
       "--v0 must be one of 30, 32, 34, 36, 38, 40, 42, 44 or 46 (m/s), not '31'"},
      {{"--v0=30", "--terrain=V", "--width=10", "6"},
       "--terrain must be I, II, III or IV, in either case, or 1 to 4, not 'V'"},
      {{"--v0=30", "--terrain=III", "--width=24,12,6", "6"},
       "--width '24,12,6' is not BX[,BY], each written DIGITS or DIGITS.DIGITS with at most two decimals"},
      {{"--v0=30", "--terrain=III", "--width=,12", "6"},
       "--width ',12' is not BX[,BY], each written DIGITS or DIGITS.DIGITS with at most two decimals"},
      {{"--v0=30", "--terrain=III", "--width=24,0", "6"},
       "--width '24,0' is out of range: widths are above 0 and at most 9999 m"},
      {{"--v0=30", "--terrain=III", "--width=10000", "6"},
       "--width '10000' is out of range: widths are above 0 and at most 9999 m"},
      {{"--v0=30", "--terrain=III", "--width=10", "--height=6.001", "6"},
       "--height '6.001' is not H, written DIGITS or DIGITS.DIGITS with at most two decimals"},
      {{"--v0=30", "--terrain=III", "--width=10", "--height=0", "6"},
       "--height '0' is out of range: H in metres, above 0 and at most the terrain's gradient height ZG"},
      {{"--v0=30", "--terrain=II", "--width=10", "--height=350.01", "6"},
       "--height '350.01' is above the gradient height of terrain category II: heights up to ZG = 350 m"},
      {{"--v0=30", "--terrain=I", "--width=10", "200x1.26"},
       "H = 252.00 m, the top level, is above the gradient height of terrain category I: heights up to ZG = 250 m"},
      {{"--v0=30", "--terrain=III", "--width=10", "--parapet=-1", "6"},
       "--parapet '-1' is not P, written DIGITS or DIGITS.DIGITS with at most two decimals"},
      {{"--v0=30", "--terrain=III", "--width=10", "--parapet=10000", "6"},
       "--parapet '10000' is out of range: a parapet is 0 to 9999 m"},
      {{"--v0=30", "--terrain=III", "--width=10", "200x1", "1"}, "201 storeys given: at most 200 in all"},
      {{"--v0=30", "--terrain=III", "--width=10", "6*3"},
       "storey '6*3' is not HEIGHT or NxHEIGHT, HEIGHT written DIGITS or DIGITS.DIGITS with at most two decimals"},
  };
  for (const auto& c : cases) {
    const command_line::CommandAnswer answer = run(c.arguments);
    // An accepted command line ends the test here and shows its output, since error() below is
    // meant for a refusal.
    ASSERT_FALSE(answer) << *answer;
    // The table leaves out the command's name and the line feed; comparing the whole string also
    // shows that nothing follows that one line.
    EXPECT_EQ(answer.error(), "windload building: " + std::string(c.error) + "\n");
  }
}

}  // namespace
}  // namespace windload::building
