#pragma once
// A field of a note export in HTML: "<br>" is a line break, entities are
// characters, "[sound:x.wav]" and <img src="x.gif"> are the side's sound
// and picture, and every other tag is left out.

#include <QString>
#include <QStringList>

#include "exchange/CardSet.h"

struct HtmlFieldContent {
  ExchangeSide side;
  QStringList extraMedia;  // sounds and pictures after the first of each kind
};

HtmlFieldContent ReadHtmlField(const QString& field);
// The side as HTML that ReadHtmlField gives back as it is.
QString WriteHtmlField(const ExchangeSide& side);

// Line breaks of any kind (CR LF, LF, CR) as the CR LF of card texts.
QString CardLineBreaks(const QString& text);
