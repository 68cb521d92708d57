#pragma once
// One conversion from a file in one format to a file in another, as the
// converter runs it: read, fit to the target, report what cannot be held,
// write atomically (or nothing), copy the media the target can hold.

#include <QString>
#include <QStringList>

#include "exchange/CardSet.h"

enum class ExchangeFormat { Unknown, Stack, LegacyStack, TabText, CommaText, Kvtml };

// "zrc", "zrs", "tsv", "txt", "csv", "kvtml" (any case).
ExchangeFormat FormatByName(const QString& name);
// By the file's extension.
ExchangeFormat FormatOfPath(const QString& path);

struct ConvertOptions {
  QString in;
  QString out;
  ExchangeFormat from = ExchangeFormat::Unknown;  // Unknown: by extension
  ExchangeFormat to = ExchangeFormat::Unknown;
  QString topic;        // empty: the input's own, else "General"
  QString description;  // empty: the input's own, else its file name
  QString frontId;      // KVTML identifiers of the two sides
  QString backId;
  char separator = 0;   // 0: the format's own
  bool header = false;  // comma-separated: a first row of column names
  bool html = false;
  bool acceptLoss = false;
  bool force = false;
  QString mediaDir;
};

inline constexpr int kExitOk = 0;
inline constexpr int kExitError = 1;
inline constexpr int kExitLoss = 2;

struct ConvertResult {
  int status = kExitOk;
  QStringList messages;  // for standard error, in order
  QStringList written;   // the files written
};

// Reads the input in its format; report.error says why it could not.
CardSet ReadCards(const ConvertOptions& options, ExchangeFormat from, ExchangeReport& report);

ConvertResult RunConversion(const ConvertOptions& options);
