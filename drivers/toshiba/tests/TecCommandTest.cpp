// Command texts are formatted as the C library formats their layouts, for every conversion the
// commands use and for the ones they do not.
#include "drivers/toshiba/TecCommand.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>

using vantu::toshiba::tecFormat;

namespace {

// What the C library writes for the layout and arguments.
template <class... A> std::string reference(const char* Format, A... Args) {
    char text[1024];
    const int length = std::snprintf(text, sizeof text, Format, Args...);
    return std::string(text, static_cast<size_t>(length));
}

#define EXPECT_LIKE_PRINTF(...)                                                                    \
    EXPECT_EQ(reference(__VA_ARGS__), tecFormat(__VA_ARGS__).toStdString()) << #__VA_ARGS__

TEST(TecCommand, LayoutsAreFormattedAsTheCLibraryFormatsThem) {
    for (const int value : {0, 7, -7, 42, 1234, -1234, 99999, 123456789, INT_MAX, INT_MIN}) {
        EXPECT_LIKE_PRINTF("%d|%4.4d|%2.2d|%3.3d|%5.5d|%10.10d|%1.10d", value, value, value, value,
                           value, value, value);
        EXPECT_LIKE_PRINTF("[%6d][%.3d][%.0d][%i][%8.3d]", value, value, value, value, value);
        EXPECT_LIKE_PRINTF("%4.4u,%u", static_cast<unsigned>(value), static_cast<unsigned>(value));
    }
    EXPECT_LIKE_PRINTF("%sXB%2.2d;%4.4d,%s%10.10d|%%;%c", "{", 3, 120, "I", 17, 'Z');
    EXPECT_LIKE_PRINTF("[%s][%5s][%.2s][%5.1s][%s]", "abc", "ab", "abcdef", "xyz", "");
    EXPECT_LIKE_PRINTF("plain text");
    // Flags, lengths and a text past the fast buffer take the C library's road.
    EXPECT_LIKE_PRINTF("[%-5d][%05d][%+d][% d][%ld][%x]", 42, 42, 42, 42, 42L, 255);
    const std::string longText(700, 'q');
    EXPECT_LIKE_PRINTF("%s;%4.4d", longText.c_str(), 5);
    EXPECT_TRUE(tecFormat("%s", "").isEmpty());
}

} // namespace
