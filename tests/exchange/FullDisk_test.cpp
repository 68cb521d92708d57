// The converter on a full disk: whatever the output format, a write that
// fails at its first byte, in the middle, at its last byte or when synced
// fails the run with the file's error, and the file it would replace stays
// byte for byte, with nothing left beside it.

#include <QDir>
#include <QTemporaryDir>

#include "ExchangeTestSupport.h"
#include "exchange/Conversion.h"
#include "platform/AtomicFile.h"
#include "platform/FileErrors.h"
#include "support/WriteFaults.h"

namespace {

struct Fault {
  explicit Fault(const AtomicFile::Fault& fault) { AtomicFile::InjectFault(fault); }
  ~Fault() { AtomicFile::ClearFault(); }
};

const QByteArray kOld = "the old file\r\n";

ConvertOptions Options(const QString& dir, const char* out) {
  ConvertOptions options;
  options.in = FixturePath(QStringLiteral("exchange/notes.tsv"));
  options.out = dir + QLatin1Char('/') + QLatin1String(out);
  options.acceptLoss = true;
  options.force = true;
  return options;
}

TEST(ConverterOnAFullDisk, EveryOutputKeepsTheOldFile) {
  for (const char* out : {"notes.zrc", "notes.txt", "notes.csv", "notes.kvtml"}) {
    qint64 size = 0;
    {
      QTemporaryDir scratch;
      const ConvertResult result = RunConversion(Options(scratch.path(), out));
      ASSERT_EQ(result.status, kExitOk) << out << ": " << result.messages.join('\n').toStdString();
      size = QFileInfo(scratch.filePath(QLatin1String(out))).size();
      ASSERT_GT(size, 10) << out;
    }
    for (const WriteFault& f : DiskFullFaults(size)) {
      SCOPED_TRACE(std::string(out) + ", failing at the " + f.where);
      QTemporaryDir dir;
      const ConvertOptions options = Options(dir.path(), out);
      QFile old(options.out);
      ASSERT_TRUE(old.open(QIODevice::WriteOnly) && old.write(kOld) == kOld.size());
      old.close();
      ConvertResult result;
      {
        const Fault fault(f.fault);
        result = RunConversion(options);
      }
      EXPECT_EQ(result.status, kExitError);
      EXPECT_TRUE(result.written.isEmpty());
      EXPECT_TRUE(result.messages.join('\n').contains(options.out + QStringLiteral(": ") +
                                                      fileerr::StandardText(fileerr::kDiskFull)))
          << result.messages.join('\n').toStdString();
      EXPECT_EQ(FileBytes(options.out), kOld);
      EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                QStringList{QLatin1String(out)});
    }
  }
}

}  // namespace
