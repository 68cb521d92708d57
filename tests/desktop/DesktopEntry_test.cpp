// The names the program gives the desktop agree with its desktop entry, file
// types and metadata, and its icon is there without an icon theme.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QSet>
#include <QXmlStreamReader>

#include "shell/ProgramStart.h"

namespace {

QString DesktopFile(const QString& name) {
  return QStringLiteral(ZERROW_EXAMPLES "/../desktop/") + name;
}

// The text of every element `element` of an XML file, and of its attribute
// `attribute` when one is named.
QStringList XmlValues(const QString& path, const QString& element, const QString& attribute = {}) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  QXmlStreamReader xml(&file);
  QStringList values;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement() && xml.name() == element)
      values << (attribute.isEmpty() ? xml.readElementText(QXmlStreamReader::IncludeChildElements)
                                     : xml.attributes().value(attribute).toString());
  }
  EXPECT_FALSE(xml.hasError()) << path.toStdString() << ": " << xml.errorString().toStdString();
  return values;
}

// The keys of a desktop entry's main group.
QMap<QString, QString> EntryKeys(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << path.toStdString();
  QMap<QString, QString> keys;
  bool inGroup = false;
  for (const QByteArray& line : file.readAll().split('\n')) {
    if (line.startsWith('[')) inGroup = line == "[Desktop Entry]";
    const qsizetype equals = line.indexOf('=');
    if (inGroup && equals > 0)
      keys.insert(QString::fromUtf8(line.left(equals)), QString::fromUtf8(line.mid(equals + 1)));
  }
  return keys;
}

}  // namespace

TEST(DesktopEntry, AgreesWithWhatTheProgramTellsTheDesktop) {
  const QString id = QLatin1String(kDesktopId);
  const QString entryPath = DesktopFile(id + QStringLiteral(".desktop"));
  ASSERT_TRUE(QFile::exists(entryPath)) << entryPath.toStdString();
  const QMap<QString, QString> entry = EntryKeys(entryPath);

  ShowAsDesktopProgram();
  EXPECT_EQ(QGuiApplication::desktopFileName(), id);
  EXPECT_EQ(entry.value(QStringLiteral("StartupWMClass")), QCoreApplication::applicationName());
  EXPECT_EQ(entry.value(QStringLiteral("Icon")), id);
  EXPECT_EQ(entry.value(QStringLiteral("Exec")), QStringLiteral("zerrow %f"));

  // The entry opens exactly the file types the program reads: its own, and
  // the other programs' cards it converts (KVTML declared here too, as not
  // every desktop knows it). A file manager offers it for no file that it
  // cannot read.
  const QStringList opened =
      entry.value(QStringLiteral("MimeType")).split(QLatin1Char(';'), Qt::SkipEmptyParts);
  const QStringList declared = XmlValues(DesktopFile(id + QStringLiteral(".xml")),
                                         QStringLiteral("mime-type"), QStringLiteral("type"));
  EXPECT_EQ(declared.size(), 3);
  QSet<QString> read(declared.begin(), declared.end());
  read << QStringLiteral("text/tab-separated-values") << QStringLiteral("text/csv");
  EXPECT_EQ(QSet<QString>(opened.begin(), opened.end()), read);

  const QString metainfo = DesktopFile(id + QStringLiteral(".metainfo.xml"));
  EXPECT_EQ(XmlValues(metainfo, QStringLiteral("id")), QStringList{id});
  EXPECT_EQ(XmlValues(metainfo, QStringLiteral("launchable")),
            QStringList{id + QStringLiteral(".desktop")});
  for (const QString& type : XmlValues(metainfo, QStringLiteral("mediatype")))
    EXPECT_TRUE(declared.contains(type)) << type.toStdString();
}

TEST(DesktopEntry, TheMetadataShowsScreenshotsThatAreInTheRepository) {
  const QString metainfo = DesktopFile(QLatin1String(kDesktopId) + QStringLiteral(".metainfo.xml"));
  const QString repository =
      QStringLiteral("https://raw.githubusercontent.com/zerrow/zerrow/main/");
  const QStringList images = XmlValues(metainfo, QStringLiteral("image"));
  ASSERT_FALSE(images.isEmpty());
  for (const QString& image : images) {
    ASSERT_TRUE(image.startsWith(repository)) << image.toStdString();
    const QString path = QStringLiteral(ZERROW_EXAMPLES "/../") + image.mid(repository.size());
    const QImage picture(path);
    EXPECT_FALSE(picture.isNull()) << "no picture at " << path.toStdString();
    // What software centres show at the least.
    EXPECT_GE(picture.width(), 620) << path.toStdString();
  }
}

TEST(DesktopEntry, TheIconIsBuiltInForADesktopWithoutIt) {
  QIcon::setThemeName(QStringLiteral("hicolor"));
  QIcon::setThemeSearchPaths({QStringLiteral("/nonexistent")});
  const QIcon icon = ProgramIcon();
  ASSERT_FALSE(icon.isNull());
  const QList<QSize> sizes = icon.availableSizes();
  for (const int size : {16, 32, 48, 256}) EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
  // Drawn, not empty.
  const QImage image = icon.pixmap(48).toImage();
  EXPECT_EQ(image.size(), QSize(48, 48));
  EXPECT_GT(qAlpha(image.pixel(24, 24)), 0);
}
