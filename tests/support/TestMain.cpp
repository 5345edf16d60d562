// Test entry: a QApplication on the offscreen platform, so widget tests run headless, with the
// program's stand-in fonts, so that texts measure as the program draws them.
#include "platform/TApplication.h"

#include <QApplication>
#include <QByteArray>
#include <gtest/gtest.h>
#include <utility>

#ifdef KELVANE_LSAN_SUPPRESSIONS
// The sanitizer build: leaks are reported, except what the suppression file names. The
// sanitizers read these when the test program starts; the programs a test starts (the staged
// console) get the same settings through the environment, set in main().
namespace {
constexpr const char *kAsanOptions = "detect_leaks=1";
constexpr const char *kLsanOptions = "suppressions=" KELVANE_LSAN_SUPPRESSIONS ":print_suppressions=0";
constexpr const char *kUbsanOptions = "print_stacktrace=1";
} // namespace
extern "C" const char *__asan_default_options()
{
    return kAsanOptions;
}
extern "C" const char *__lsan_default_options()
{
    return kLsanOptions;
}
extern "C" const char *__ubsan_default_options()
{
    return kUbsanOptions;
}
#endif

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
#ifdef KELVANE_LSAN_SUPPRESSIONS
    for (auto [name, value] :
         {std::pair{"ASAN_OPTIONS", kAsanOptions}, std::pair{"LSAN_OPTIONS", kLsanOptions},
          std::pair{"UBSAN_OPTIONS", kUbsanOptions}}) {
        if (qgetenv(name).isEmpty())
            qputenv(name, value);
    }
#endif
    QApplication app(argc, argv);
    platform::UseStandInFonts();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
