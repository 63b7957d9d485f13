#include <gtest/gtest.h>

#include "runner/RunJournal.h"
#include "tests/support/TestRuntime.h"

namespace qv::testing {
namespace {

// A run through many scenes keeps its first and last entries and counts the rest.
TEST_F(TestRuntime, TheJournalOfALongRunStaysBounded) {
  app::RunJournal journal(*rt);
  const int scenes = 1000;
  for (int i = 0; i < scenes; ++i) {
    Scene& s = rt->createScene("S" + std::to_string(i));
    rt->setActiveScene(&s);
    rt->frame(0.02);
  }
  const std::string text = journal.text();
  const size_t kept = app::RunJournal::kKept;
  EXPECT_EQ(text.rfind("Test, S0, S1, ", 0), 0u) << text;
  EXPECT_NE(text.find(", S" + std::to_string(kept - 2) + ", ... " + std::to_string(scenes + 1 - 2 * kept) + " more ..., S" +
                      std::to_string(scenes - kept) + ", "),
            std::string::npos)
      << text;
  EXPECT_EQ(text.substr(text.size() - 6), ", S999") << text;
  EXPECT_LT(text.size(), 300u);
}

}  // namespace
}  // namespace qv::testing
