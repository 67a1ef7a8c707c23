#include "platform/text/FormatSettings.h"

#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vantu;

TEST(FormatSettings, BuiltInSettingsAreUsEnglish) {
    const TFormatSettings s;
    EXPECT_EQ(s.DecimalSeparator, u'.');
    EXPECT_EQ(s.DateSeparator, u'/');
    EXPECT_EQ(s.ShortDateFormat, QStringLiteral("M/d/yyyy"));
    EXPECT_EQ(s.LongMonthNames[0], QStringLiteral("January"));
    EXPECT_EQ(s.ShortMonthNames[11], QStringLiteral("Dec"));
    EXPECT_EQ(s.LongDayNames[0], QStringLiteral("Sunday"));
    EXPECT_EQ(s.ShortDayNames[6], QStringLiteral("Sat"));
    EXPECT_EQ(s.TwoDigitYearCenturyWindow, 50);
}

TEST(FormatSettings, ScopedSettingsReplaceAndRestoreTheDefault) {
    const TFormatSettings before = defaultFormatSettings();
    {
        TFormatSettings german;
        german.DecimalSeparator = u',';
        ScopedFormatSettings scope(german);
        EXPECT_EQ(defaultFormatSettings().DecimalSeparator, u',');
        {
            TFormatSettings other;
            other.DecimalSeparator = u'#';
            ScopedFormatSettings inner(other);
            EXPECT_EQ(defaultFormatSettings().DecimalSeparator, u'#');
        }
        EXPECT_EQ(defaultFormatSettings().DecimalSeparator, u',');
    }
    EXPECT_EQ(defaultFormatSettings().DecimalSeparator, before.DecimalSeparator);
    EXPECT_EQ(defaultFormatSettings().ShortDateFormat, before.ShortDateFormat);
}

TEST(FormatSettings, FromGermanLocaleUsesPatternLettersAndSeparators) {
    const TFormatSettings s =
        TFormatSettings::fromLocale(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(s.DecimalSeparator, u',');
    EXPECT_EQ(s.ThousandSeparator, u'.');
    EXPECT_EQ(s.DateSeparator, u'.');
    // Qt's "dd.MM.yy": months become m, the separator becomes '/'.
    EXPECT_EQ(s.ShortDateFormat, QStringLiteral("dd/mm/yy"));
    EXPECT_EQ(s.TimeSeparator, u':');
    EXPECT_EQ(s.ShortTimeFormat, QStringLiteral("hh:nn"));
    EXPECT_EQ(s.LongMonthNames[2], QStringLiteral("März"));
    EXPECT_EQ(s.LongDayNames[0], QStringLiteral("Sonntag"));
    EXPECT_EQ(s.LongDayNames[1], QStringLiteral("Montag"));
}

TEST(FormatSettings, FromUsLocaleKeepsTwelveHourClock) {
    const TFormatSettings s =
        TFormatSettings::fromLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(s.ShortDateFormat, QStringLiteral("m/d/yy"));
    EXPECT_EQ(s.ShortTimeFormat, QStringLiteral("h:nn ampm"));
    EXPECT_EQ(s.TimeAMString, QStringLiteral("AM"));
    EXPECT_EQ(s.TimePMString, QStringLiteral("PM"));
}
