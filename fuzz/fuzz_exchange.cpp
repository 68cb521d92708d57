// Bytes as another program's cards: tab-separated text (plain and HTML),
// comma-separated text and KVTML, each fitted to a stack; plain separated
// text written back reads back as the same cards.
#include <QBuffer>
#include <cstdint>

#include "FuzzSupport.h"
#include "exchange/Kvtml.h"
#include "exchange/StackCards.h"
#include "exchange/TabText.h"

namespace {

// The reader takes a device, so the bytes are wrapped in a read-only buffer that lives for this
// call. Failures come back through report, which the caller has to look at before it relies on the
// cards.
CardSet ReadText(const QByteArray& bytes, const TabTextOptions& options, ExchangeReport& report) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  return ReadTabText(buffer, options, report);
}

void Fit(const CardSet& cards) {
  ExchangeReport report;
  const CardSet fitted = FitToStack(cards, report);
  // Fitting may alter a card but must neither drop nor add one.
  FUZZ_CHECK(fitted.cards.size() == cards.cards.size());
  for (const ExchangeCard& card : fitted.cards)
    for (const ExchangeSide& side : card.sides) {
      // size() counts UTF-16 units, so a character stored as a surrogate pair uses two of the
      // allowed length.
      FUZZ_CHECK(side.text.size() <= kMaxTextLength);
      FUZZ_CHECK(!side.sound.contains(u'/') && !side.picture.contains(u'/'));
    }
}

// Only the texts of both sides are compared; sounds and pictures are not part of this round trip.
void ReadsBackTheSame(const CardSet& cards, TabTextOptions options) {
  ExchangeReport written;
  const QByteArray bytes = WriteTabText(cards, options, written);
  ExchangeReport report;
  const CardSet again = ReadText(bytes, options, report);
  FUZZ_CHECK(!report.Failed());
  // The counts are compared before the loop, which indexes both lists by the size of the first.
  FUZZ_CHECK(again.cards.size() == cards.cards.size());
  for (qsizetype c = 0; c < cards.cards.size(); ++c)
    for (Side s : kSides)
      FUZZ_CHECK(again.cards.at(c).sides[s].text == cards.cards.at(c).sides[s].text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

  TabTextOptions tab;
  TabTextOptions comma;
  comma.separator = ',';
  comma.headerLines = false;
  TabTextOptions html = tab;
  html.html = true;
  // The order matters: the loop recognises the comma entry by its address, kinds[1], and so must
  // also take its elements by reference, not by copy.
  const TabTextOptions kinds[] = {tab, comma, html};
  for (const TabTextOptions& options : kinds) {
    ExchangeReport report;
    const CardSet cards = ReadText(bytes, options, report);
    if (report.Failed()) {
      // A failed read must not hand out the cards it had gathered before the error.
      FUZZ_CHECK(cards.cards.isEmpty());
      continue;
    }
    Fit(cards);
    // Comma-separated text has no header lines to change how it is read.
    if (&options == &kinds[1]) ReadsBackTheSame(cards, comma);
  }
  {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    ExchangeReport report;
    const CardSet cards = ReadKvtml(buffer, KvtmlOptions{}, report);
    if (report.Failed())
      FUZZ_CHECK(cards.cards.isEmpty());
    else
      Fit(cards);
  }
  return 0;
}
