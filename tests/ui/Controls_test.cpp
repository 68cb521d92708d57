// Names a screen reader says for controls whose caption is drawn by a panel
// around them or stands elsewhere in the window.

#include "ui/Controls.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <utility>

#include "support/Controls.h"

namespace {

// A combo box built before it has a parent, then laid out in an inner panel
// of the captioned one, as the key assignment dialog does.
TEST(NameAfterPanel, ACombinationListIsCalledByThePanelCaption) {
  SSPanel panel(nullptr);
  panel.setCaption(QStringLiteral("Control &Keys:"));
  auto* box = new QComboBox;
  box->addItems({QStringLiteral("Ctrl+A"), QStringLiteral("Ctrl+B")});
  NameAfterPanel(*box, panel);
  SSPanel* inner = NewPanel(&panel, QStringLiteral("inner"), SSPanel::Bevel::Inset);
  auto* layout = new QHBoxLayout(inner);
  layout->addWidget(box);
  (new QHBoxLayout(&panel))->addWidget(inner);
  panel.show();
  QApplication::processEvents();

  EXPECT_EQ(SpokenName(*box), QStringLiteral("Control Keys:"));
  panel.setCaption(QStringLiteral("Back"));
  EXPECT_EQ(SpokenName(*box), QStringLiteral("Back"));
  EXPECT_EQ(box->accessibleName(), QStringLiteral("Back"));

  // The label is never on show: it would lie over the controls it names.
  for (const QLabel* label : inner->findChildren<QLabel*>()) EXPECT_FALSE(label->isVisible());
}

TEST(NameAs, TheNameIsTheCaptionAsSpoken) {
  QWidget window;
  auto* layout = new QHBoxLayout(&window);
  for (const auto& [caption, spoken] :
       {std::pair{"&Front Font", "Front Font"}, std::pair{"Fish && Chips", "Fish & Chips"}}) {
    auto* box = new QComboBox(&window);
    box->addItem(QStringLiteral("MS Sans Serif"));
    layout->addWidget(box);
    QLabel* label = NameAs(*box, QString::fromUtf8(caption));
    EXPECT_EQ(SpokenName(*box), QString::fromUtf8(spoken)) << caption;
    EXPECT_TRUE(label->text().isEmpty()) << "a label with text would take an access key";
  }
  auto* text = new QLineEdit(&window);
  layout->addWidget(text);
  NameAs(*text, QStringLiteral("Drive"));
  EXPECT_EQ(SpokenName(*text), QStringLiteral("Drive"));
}

}  // namespace
