// The tab- and comma-separated reader and writer against Python's csv
// module on tables made up at random: what one writes the other reads
// field for field, both ways.

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "ExchangeTestSupport.h"
#include "exchange/DelimitedText.h"

namespace {

// gen: a random table written by csv.writer, and its fields as JSON.
// parse: a file read by csv.reader, its fields as JSON.
// gen DIR: random tables written by csv.writer into DIR/theirs-K.txt, with
// their fields as JSON in DIR/fields-K.json; parse DIR: each DIR/ours-K.txt
// read by csv.reader into DIR/back-K.json. Table K is separated by
// kSeparators[K % 3]. Python starts once for each.
const char* const kScript = R"py(
import csv, json, random, sys
mode, folder = sys.argv[1], sys.argv[2]
seps = ['\t', ',', ';']
pieces = ['a', 'Z', '7', ' ', '"', '""', ',', ';', '\t', '|', '\n', '\r\n', '\r', '#',
          '\u00e9', '\u00df', '\u0416\u0438', '\u65e5\u672c\u8a9e', '\u05e9\u05dc',
          '\U0001F600', "'", '<br>', '&amp;', '[sound:x.wav]', '\\']
for k in range(9):
    sep = seps[k % 3]
    if mode == 'gen':
        rnd = random.Random(k + 1)
        table = [[''.join(rnd.choice(pieces) for _ in range(rnd.randint(0, 8)))
                  for _ in range(rnd.randint(1, 5))] for _ in range(400)]
        with open(f'{folder}/theirs-{k}.txt', 'w', newline='', encoding='utf-8') as f:
            csv.writer(f, delimiter=sep).writerows(table)
        with open(f'{folder}/fields-{k}.json', 'w', encoding='utf-8') as f:
            json.dump(table, f)
    else:
        with open(f'{folder}/ours-{k}.txt', newline='', encoding='utf-8') as f:
            table = [row for row in csv.reader(f, delimiter=sep)]
        with open(f'{folder}/back-{k}.json', 'w', encoding='utf-8') as f:
            json.dump(table, f)
)py";
const char kSeparators[] = {'\t', ',', ';'};
constexpr int kTables = 9;

using Table = QList<QStringList>;

Table TableFromJson(const QByteArray& json) {
  Table table;
  for (const QJsonValue& row : QJsonDocument::fromJson(json).array()) {
    QStringList fields;
    for (const QJsonValue& field : row.toArray()) fields.append(field.toString());
    table.append(fields);
  }
  return table;
}

bool RunPython(const QString& python, const QStringList& arguments, QString& errors) {
  QProcess process;
  process.start(python, arguments);
  const bool done = process.waitForFinished(60000) && process.exitCode() == 0;
  errors = QString::fromUtf8(process.readAllStandardError());
  return done;
}

Table ReadWithOurs(const QString& path, char separator, QString& error) {
  QFile file(path);
  Table table;
  if (!file.open(QIODevice::ReadOnly)) return table;
  DelimitedReader reader(file, separator);
  DelimitedRow row;
  QByteArray header;
  for (;;) {
    const DelimitedReader::Item item = reader.Next(row, header);
    if (item == DelimitedReader::Item::Error) error = reader.Error();
    if (item != DelimitedReader::Item::Row) break;
    QStringList fields;
    for (const QByteArray& field : row.fields) fields.append(QString::fromUtf8(field));
    table.append(fields);
  }
  return table;
}

void ExpectSameTable(const Table& got, const Table& want) {
  ASSERT_EQ(got.size(), want.size());
  for (qsizetype r = 0; r < want.size(); ++r) ASSERT_EQ(got.at(r), want.at(r)) << "row " << r + 1;
}

TEST(DelimitedDifferential, SameFieldsBothWaysAsPythonsCsvModule) {
  const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
  if (python.isEmpty()) GTEST_SKIP() << "python3 is not installed";
  QTemporaryDir dir;
  const QString script = dir.filePath("table.py");
  {
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kScript);
  }
  const auto path = [&dir](const char* name, int k) {
    return dir.filePath(QStringLiteral("%1-%2").arg(QLatin1String(name)).arg(k));
  };
  QString errors;
  ASSERT_TRUE(RunPython(python, {script, "gen", dir.path()}, errors)) << errors.toStdString();

  QList<Table> tables;
  for (int k = 0; k < kTables; ++k) {
    SCOPED_TRACE(testing::Message() << "table " << k);
    const char separator = kSeparators[k % 3];
    const Table table = TableFromJson(FileBytes(path("fields", k) + ".json"));
    ASSERT_EQ(table.size(), 400);
    tables.append(table);

    // Python writes, we read.
    QString error;
    ExpectSameTable(ReadWithOurs(path("theirs", k) + ".txt", separator, error), table);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();

    // We write, for Python to read.
    QByteArray ours;
    for (const QStringList& row : table) {
      QList<QByteArray> bytes;
      for (const QString& field : row) bytes.append(field.toUtf8());
      AppendDelimitedRow(ours, bytes, separator);
    }
    QFile file(path("ours", k) + ".txt");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ours);
  }
  ASSERT_TRUE(RunPython(python, {script, "parse", dir.path()}, errors)) << errors.toStdString();
  for (int k = 0; k < kTables; ++k) {
    SCOPED_TRACE(testing::Message() << "table " << k);
    ExpectSameTable(TableFromJson(FileBytes(path("back", k) + ".json")), tables.at(k));
  }
}

}  // namespace
