// Which fonts the system has: asked once per name, forgotten when the
// system's fonts change, and never shared between two owners.

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>

#include "platform/SystemFonts.h"

namespace {

TEST(SystemFonts, AsksOncePerNameUntilTheSystemsFontsChange) {
  QStringList asked;
  SystemFonts fonts([&asked](const QString& family) {
    asked << family;
    return family == "Present";
  });
  EXPECT_TRUE(fonts.Has("Present"));
  EXPECT_FALSE(fonts.Has("Absent"));
  EXPECT_TRUE(fonts.Has("Present"));
  EXPECT_FALSE(fonts.Has("Absent"));
  EXPECT_FALSE(fonts.Has("")) << "no name is no font";
  EXPECT_EQ(asked, (QStringList{"Present", "Absent"}));

  emit qGuiApp->fontDatabaseChanged();
  EXPECT_TRUE(fonts.Has("Present"));
  EXPECT_EQ(asked, (QStringList{"Present", "Absent", "Present"}));
}

TEST(SystemFonts, EachOwnerAsksForItself) {
  int asked = 0;
  const auto asker = [&asked](const QString&) {
    ++asked;
    return true;
  };
  {
    SystemFonts first(asker);
    first.Has("X");
  }
  // An owner gone is no longer told of changes.
  emit qGuiApp->fontDatabaseChanged();
  SystemFonts second(asker);
  second.Has("X");
  EXPECT_EQ(asked, 2);
}

TEST(SystemFonts, AnswersAsTheFontDatabase) {
  SystemFonts fonts;
  const QStringList families = QFontDatabase::families();
  ASSERT_FALSE(families.isEmpty());
  EXPECT_TRUE(fonts.Has(families.front()));
  EXPECT_FALSE(fonts.Has("No Such Family 8c1f"));
}

}  // namespace
