// End-to-end dialogues: the built program is run with a standard-input script, and its exact
// standard output and exit status are compared with bytes derived by hand from the dialogue
// rules (formats, carriage control, line discipline, report layout). Rows shown here are the
// rows of the golden dialogues, reused where a case needs a table that works.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "run_program.h"

namespace {

const std::string kProgram = D2O_PROGRAM;

std::string menu(char shown) {
  return std::string(
             "\r\n         D2O PROPERTIES\r\n\r\n     A. Saturation tables\r\n"
             "     B. Superheated/subcooled table\r\n\r\nSelect (A/B): [") +
         shown + "] ";
}
std::string base_question(char shown) {
  return std::string("Temperature or Pressure-based (T/P): [") + shown + "] ";
}
std::string prompts(const std::string& name) {
  return "Initial " + name + ":   Final " + name + ":    Step " + name + ": ";
}
const std::string kTemp = prompts("Temp. (deg.C)");
const std::string kPres = prompts("Pressure(kPa)");
// "Another" after a read, and after a table whose last record is still unbroken.
const std::string kAnother = "\r\nAnother (Y/N)? [Y] ";
const std::string kAnotherAfterTable = "\r\n" + kAnother;
const std::string kStop = "Stop - Program terminated.\r\n";
const std::string kLocation = "PC = 0000: 0000; SS = 0000, FP = 0000, SP = 0000\r\n";

std::string report(const std::string& message, const std::string& code_line) {
  return "\r\n? Error: " + message + "\r\n  Error Code" + code_line + "\r\n" + kLocation;
}
const std::string kEndOfInput = report("Operation error in file USER", " 1298, Status  0003");
const std::string kDataFormat = report("Data format error in file USER", " 1236, Status  000E");
const std::string kLongLine = report("Data format error in file USER", " 1273, Status  000E");
const std::string kLnReport = report("LN of non-positive argument ", " 2105");
const std::string kOverflow = report("REAL math overflow ", " 2101");

const std::string kHeadingT =
    "\r\n\r\n                   SATURATION TABLE FOR D2O BASED ON TEMPERATURE\r\n\r\n"
    " DEG.C   Psat(KPa)      Vf (m3/Kg)  Vg        Hf (KJ/Kg) Hg      Uf (KJ/Kg) Ug";
const std::string kHeadingP =
    "\r\n\r\n                   SATURATION TABLE FOR D2O BASED ON PRESSURE\r\n\r\n"
    " P(KPa)   Tsat (C)      Vf (m3/Kg)  Vg        Hf (KJ/Kg) Hg      Uf (KJ/Kg) Ug";
const std::string kTitleB = "\r\n\r\n     LIQUID AND VAPOUR TABLE OF PROPERTIES FOR D2O\r\n";
const std::string kHeading1000 = kTitleB +
                                 "\r\nPRESSURE =  1000.00 KPa,    SAT. TEMP. = 180.38 DEG C\r\n"
                                 " DEG.C   V, m3/Kg      H, KJ/Kg    U, KJ/Kg   S, KJ/(KgK)";
const std::string kRow20 =
    "\r\n  20.00     1.999    .0009048   60.809080     68.55   2350.8     68.55   2229.2";
const std::string kRow40 =
    "\r\n  40.00     6.549    .0009091   19.802570    153.35   2384.1    153.34   2254.5";
const std::string kRow5000 =
    "\r\n5000.00   263.510    .0011625     .035235   1112.01   2590.8   1106.19   2414.6";
const std::string kDiagnostic64517 = "\r\n*** TEMP.   645.17 DEG. K OUT OF RANGE IN PSD2O ***\r\n";
const std::string kRow150 = "\r\n150.00    .0009827       613.5       612.5      1.7778";

struct Dialogue {
  const char* name;
  std::string input;
  std::string expected;
};

class DialogueTest : public testing::TestWithParam<Dialogue> {};

TEST_P(DialogueTest, WritesExactBytesAndExitsWithZero) {
  const Dialogue& d = GetParam();
  const ProgramRun run = run_program(kProgram, d.input);
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.output, d.expected);
}

const Dialogue kDialogues[] = {
    {"invalid_menu_letter_goes_to_another", "Z\ny\nZ\nN\n",
     menu('A') + kAnother + menu('A') + kAnother + kStop},
    {"any_other_answer_to_another_ends", "Z\nQ\n", menu('A') + kAnother + kStop},
    {"empty_range_gives_heading_only", "a\nt\n0\n100\n-10\nn\n",
     menu('A') + base_question('T') + kTemp + kHeadingT + kAnotherAfterTable + kStop},
    {"lower_case_b_is_remembered_upper_case_and_defaults_kept",
     "b\n1000\n150\n\n\ny\n\n/\n/\n\n\nn\n",
     menu('A') + "\r\nEnter pressure (KPa): " + kTemp + kHeading1000 + kRow150 +
         kAnotherAfterTable + menu('B') + "\r\nEnter pressure (KPa): " + kTemp + kHeading1000 +
         kRow150 + kAnotherAfterTable + kStop},
    {"menu_a_then_invalid_base_sets_menu_default_only", "b\n1000\n150\n\n\ny\na\nx\ny\nq\nn\n",
     menu('A') + "\r\nEnter pressure (KPa): " + kTemp + kHeading1000 + kRow150 +
         kAnotherAfterTable + menu('B') + base_question('T') + kAnother + menu('A') + kAnother +
         kStop},
    {"pressure_base_is_remembered_and_null_initial_reuses_value",
     "a\np\n5000\n\n\ny\na\n\n/\n\n\nn\n",
     menu('A') + base_question('T') + kPres + kHeadingP + kRow5000 + kAnotherAfterTable +
         menu('A') + base_question('P') + kPres + kHeadingP + kRow5000 + kAnotherAfterTable +
         kStop},
    {"gate_in_mid_table_keeps_rows_then_diagnostic_and_report", "a\nt\n40\n-5\n-20\n",
     menu('A') + base_question('T') + kTemp + kHeadingT + kRow40 + kRow20 +
         "\r\n\r\n*** TEMP.   273.15 DEG. K OUT OF RANGE IN PSD2O ***\r\n" + kLnReport},
    {"first_single_phase_with_null_pressure_stops_in_heading", "b\n/\n20\n\n\n",
     menu('A') + "\r\nEnter pressure (KPa): " + kTemp + kTitleB + kLnReport},
    // 22000 kPa is above the critical pressure: the first estimate of the saturation temperature,
    // worked out as Tc / (1 - ln(P/pc)/7.85) in 32-bit steps, is 645.17 K.
    {"pressure_table_above_critical_pressure_stops_at_first_estimate", "a\np\n22000\n\n\n",
     menu('A') + base_question('T') + kPres + kHeadingP + "\r\n" + kDiagnostic64517 + kLnReport},
    {"single_phase_above_critical_pressure_drops_the_pending_pressure_line", "b\n22000\n100\n\n\n",
     menu('A') + "\r\nEnter pressure (KPa): " + kTemp + kTitleB + "\r\n" + kDiagnostic64517 +
         kLnReport},
    {"end_of_input_at_menu", "", menu('A') + kEndOfInput},
    {"ctrl_z_at_line_start_is_end_of_input", "\x1a\nb\n", menu('A') + kEndOfInput},
    {"end_of_input_at_base_question", "a\n", menu('A') + base_question('T') + kEndOfInput},
    {"end_of_input_after_empty_lines_at_initial", "a\nt\n\n\n",
     menu('A') + base_question('T') + "Initial Temp. (deg.C): " + kEndOfInput},
    {"end_of_input_at_final", "a\nt\n5\n",
     menu('A') + base_question('T') +
         "Initial Temp. (deg.C):   Final Temp. (deg.C): " + kEndOfInput},
    {"end_of_input_at_pressure_prompt", "b\n",
     menu('A') + "\r\nEnter pressure (KPa): " + kEndOfInput},
    {"end_of_input_at_another", "Z\n", menu('A') + kAnother + kEndOfInput},
    {"non_number_at_final", "a\nt\n5\nabc\n",
     menu('A') + base_question('T') +
         "Initial Temp. (deg.C):   Final Temp. (deg.C): " + kDataFormat},
    {"line_of_132_characters", std::string(132, 'x') + "\n", menu('A') + kLongLine},
    {"line_of_131_characters_is_read", "Z" + std::string(130, 'x') + "\r\nn\r\n",
     menu('A') + kAnother + kStop},
    {"scaled_value_beyond_32_bits_is_data_format", "a\nt\n30000000\n\n\n",
     menu('A') + base_question('T') + kTemp + kDataFormat},
    {"default_step_overflow_comes_before_scaling", "a\nt\n3e38\n-3e38\n\n",
     menu('A') + base_question('T') + kTemp + kOverflow},
};

INSTANTIATE_TEST_SUITE_P(Dialogues, DialogueTest, testing::ValuesIn(kDialogues),
                         [](const testing::TestParamInfo<Dialogue>& info) {
                           return info.param.name;
                         });

// The golden dialogues: exact standard output for a given standard input, computed
// independently of this program. The correctly rounded ones pin rows near the critical point
// whose digits, or whose convergence, follow the last bit of a logarithm or exponential.
class GoldenDialogues : public testing::TestWithParam<const char*> {};

TEST_P(GoldenDialogues, ReproduceEveryFixtureByteForByte) {
  const std::filesystem::path folder = GetParam();
  ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
  int compared = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".in") continue;
    bool found_in = false, found_out = false;
    const std::string input = read_file(entry.path().string(), found_in);
    std::filesystem::path out = entry.path();
    out.replace_extension(".out");
    const std::string expected = read_file(out.string(), found_out);
    ASSERT_TRUE(found_out) << out;
    const ProgramRun run = run_program(kProgram, input);
    EXPECT_EQ(run.exit_status, 0) << entry.path().filename();
    EXPECT_EQ(run.output, expected) << entry.path().filename();
    ++compared;
  }
  EXPECT_GE(compared, 3);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, GoldenDialogues,
                         testing::Values(D2O_GOLDEN_DIR, D2O_CORRECTLY_ROUNDED_DIR),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return info.index == 0 ? "golden" : "correctly_rounded";
                         });

}  // namespace
