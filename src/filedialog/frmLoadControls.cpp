// The stack file dialog's controls: the name box with the Description
// button, the file, drive and directory lists, OK and Cancel, and the Topic
// and description panel of the tall dialog.

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "filedialog/frmLoad.h"
#include "ui/Controls.h"
#include "ui/ThreeD.h"
#include "ui/Window.h"

namespace {

// A twip is 1/1440 inch. At 15 to the pixel these sizes are 350 and 449 pixels high and 440 wide,
// which leaves 99 for the description panel.
constexpr int kNormalHeightTwips = 5250;
constexpr int kTallHeightTwips = 6735;
constexpr int kWidthTwips = 6600;

}  // namespace

// Builds the whole window once, from the constructor. The order matters: the buttons exist before
// ButtonPanel takes them, the tab order is set when all controls are in the layouts, and the sizes
// are measured last.
void frmLoad::BuildControls() {
  menuBar_ = Named(new QMenuBar(this), QStringLiteral("menuBar"));
  QAction* help = AddMenuItem(*menuBar_, QStringLiteral("mnuHelp"), QStringLiteral("&Help"));
  connect(help, &QAction::triggered, this, &frmLoad::mnuHelp_Click);

  cmdOK_ = NewButton(nullptr, QStringLiteral("cmdOK"), QStringLiteral("OK"), true);
  connect(cmdOK_, &QPushButton::clicked, this, &frmLoad::cmdOK_Click);
  cmdCancel_ = NewButton(nullptr, QStringLiteral("cmdCancel"), QStringLiteral("Cancel"));
  connect(cmdCancel_, &QPushButton::clicked, this, &frmLoad::cmdCancel_Click);

  mainPart_ = new QWidget(this);
  auto* mainLayout = new QVBoxLayout(mainPart_);
  mainLayout->setContentsMargins(0, 0, 0, 0);
  mainLayout->addWidget(BuildSelectPanel());
  auto* lists = new QHBoxLayout;
  lists->addWidget(BuildFileNamesPanel(), 1);
  lists->addWidget(BuildDirectoriesPanel(), 1);
  mainLayout->addLayout(lists, 1);
  mainLayout->addWidget(ButtonPanel(this, {cmdOK_, cmdCancel_}));

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(menuBar_);
  // Only this part stretches; the description panel below it keeps its own height, so showing it
  // does not squeeze the lists.
  layout->addWidget(mainPart_, 1);
  layout->addWidget(BuildDescPanel());

  // Each call puts its second widget right after its first, so the pairs must run in order, each
  // starting where the last one ended. Qt links only widgets of one window, which is why this
  // waits for the layouts.
  setTabOrder(txtActFile_, cmdDesc_);
  setTabOrder(cmdDesc_, filStack_);
  setTabOrder(filStack_, drvDrives_);
  setTabOrder(drvDrives_, dirDirectory_);
  setTabOrder(dirDirectory_, cmdOK_);
  setTabOrder(cmdOK_, cmdCancel_);
  setTabOrder(cmdCancel_, txtTopic_);
  setTabOrder(txtTopic_, txtDesc_);
  SetDesignSizes(*layout);
}

// The file name and the Description button.
SSPanel* frmLoad::BuildSelectPanel() {
  txtActFile_ = new QLineEdit;
  txtActFile_->setObjectName(QStringLiteral("txtActFile"));
  // The filter selects the whole text whenever the box gets the focus.
  txtActFile_->installEventFilter(this);
  cmdDesc_ = new QPushButton(QStringLiteral("De&scription..."));
  cmdDesc_->setObjectName(QStringLiteral("cmdDesc"));
  // The filter watches for this button losing the focus, which folds the dialog back to its normal
  // height.
  cmdDesc_->installEventFilter(this);
  connect(cmdDesc_, &QPushButton::clicked, this, &frmLoad::cmdDesc_Click);
  sspSelect_ = new SSPanel(this);
  sspSelect_->setObjectName(QStringLiteral("sspSelect"));
  auto* selectLayout = new QHBoxLayout(sspSelect_);
  // The caption is empty because it depends on the role. ApplyRole finds the label by this object
  // name, so the two must stay the same.
  selectLayout->addWidget(
      NewBuddyLabel(nullptr, QStringLiteral("lblSelectCaption"), QString(), txtActFile_));
  selectLayout->addWidget(txtActFile_, 1);
  selectLayout->addWidget(cmdDesc_);
  return sspSelect_;
}

SSPanel* frmLoad::BuildFileNamesPanel() {
  filStack_ = new QListWidget;
  filStack_->setObjectName(QStringLiteral("filStack"));
  filStack_->setSelectionMode(QAbstractItemView::SingleSelection);
  // Covers selection by keyboard. The test for an empty selection matters because a selection that
  // is cleared also sends this signal.
  connect(filStack_, &QListWidget::itemSelectionChanged, this, [this] {
    if (!busy_ && !filStack_->selectedItems().isEmpty()) filStack_Click();
  });
  // Needed beside the selection signal: clicking the item that is already selected changes no
  // selection, yet should put its name back over whatever was typed.
  connect(filStack_, &QListWidget::itemClicked, this, [this] {
    if (!busy_) filStack_Click();
  });
  connect(filStack_, &QListWidget::itemDoubleClicked, this, &frmLoad::filStack_DblClick);
  auto* sspFileNames = new SSPanel(this);
  sspFileNames->setObjectName(QStringLiteral("sspFileNames"));
  auto* filesLayout = new QVBoxLayout(sspFileNames);
  filesLayout->addWidget(NewBuddyLabel(nullptr, QStringLiteral("lblFileNames"),
                                       QStringLiteral("&File Names"), filStack_));
  filesLayout->addWidget(filStack_, 1);
  return sspFileNames;
}

// The drive list over the directory list.
SSPanel* frmLoad::BuildDirectoriesPanel() {
  drvDrives_ = new QComboBox;
  drvDrives_->setObjectName(QStringLiteral("drvDrives"));
  NameAs(*drvDrives_, QStringLiteral("Drive"));
  drvDrives_->setEditable(false);
  // Added before the signal is connected. The first item of an empty combo box becomes current at
  // once, and drvDrives_Change would then run with path_ empty and no directory tree to fill.
  drvDrives_->addItem(style()->standardIcon(QStyle::SP_DriveHDIcon), QStringLiteral("/"));
  connect(drvDrives_, &QComboBox::currentIndexChanged, this, &frmLoad::drvDrives_Change);
  dirDirectory_ = new QTreeWidget;
  dirDirectory_->setObjectName(QStringLiteral("dirDirectory"));
  dirDirectory_->setHeaderHidden(true);
  dirDirectory_->setRootIsDecorated(false);
  // RefreshDirectoryList expands everything, and this keeps a double click for entering a
  // directory instead of folding it.
  dirDirectory_->setItemsExpandable(false);
  // Always open down to the current directory: no branch arrows to click.
  dirDirectory_->setStyleSheet(QStringLiteral("QTreeView::branch { image: none; }"));
  dirDirectory_->setIndentation(fontMetrics().averageCharWidth() * 2);
  dirDirectory_->setUniformRowHeights(true);
  dirDirectory_->installEventFilter(this);
  // A single click only selects; moving there takes a double click, or Enter through the event
  // filter.
  connect(dirDirectory_, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem* item) { EnterDirectory(item); });
  auto* sspDirectories = new SSPanel(this);
  sspDirectories->setObjectName(QStringLiteral("sspDirectories"));
  auto* dirsLayout = new QVBoxLayout(sspDirectories);
  dirsLayout->addWidget(NewBuddyLabel(nullptr, QStringLiteral("lblDirectory"),
                                      QStringLiteral("&Directory"), dirDirectory_));
  dirsLayout->addWidget(drvDrives_);
  dirsLayout->addWidget(dirDirectory_, 1);
  return sspDirectories;
}

// The Topic and description of the selected file, shown only when tall.
SSPanel* frmLoad::BuildDescPanel() {
  txtTopic_ = new QLineEdit;
  txtTopic_->setObjectName(QStringLiteral("txtTopic"));
  // Both boxes only show what ShowFileInfo read from the file; nothing typed here could reach the
  // stack.
  txtTopic_->setReadOnly(true);
  txtDesc_ = new QLineEdit;
  txtDesc_->setObjectName(QStringLiteral("txtDesc"));
  txtDesc_->setReadOnly(true);
  auto* topicCaption = new SSPanel(nullptr, SSPanel::Bevel::None);
  topicCaption->setObjectName(QStringLiteral("sspTopicCaption"));
  topicCaption->setCaption(QStringLiteral("Topic:"));
  topicCaption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  topicCaption->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  NameAfterPanel(*txtTopic_, *topicCaption);
  // The panel around the description has no caption to name it by.
  txtDesc_->setAccessibleName(QStringLiteral("Description"));
  sspDesc_ = new SSPanel(this);
  sspDesc_->setObjectName(QStringLiteral("sspDesc"));
  auto* descLayout = new QVBoxLayout(sspDesc_);
  // The stretch here and the one at the end keep the two rows centred when the panel is taller
  // than they need.
  descLayout->addStretch(1);
  auto* topicRow = new QHBoxLayout;
  topicRow->addWidget(topicCaption);
  topicRow->addWidget(txtTopic_, 1);
  descLayout->addLayout(topicRow);
  descLayout->addWidget(txtDesc_);
  descLayout->addStretch(1);
  return sspDesc_;
}

// The design's heights are floors: a larger font grows them so nothing clips.
void frmLoad::SetDesignSizes(QVBoxLayout& layout) {
  // Hidden first, because a layout leaves hidden widgets out of its minimum size and the normal
  // height must not include this panel.
  sspDesc_->hide();
  // Makes the layout work out its sizes now, before the window has been shown.
  layout.activate();
  normalHeight_ = std::max(TwipsToPixels(kNormalHeightTwips), layout.totalMinimumSize().height());
  // The layout's spacing appears together with the panel, so it belongs to the extra height. With
  // 99 pixels and a spacing of 6 the dialog grows by 99 and the panel itself is fixed at 93.
  const int descHeight = std::max(TwipsToPixels(kTallHeightTwips - kNormalHeightTwips),
                                  sspDesc_->sizeHint().height() + layout.spacing());
  tallHeight_ = normalHeight_ + descHeight;
  sspDesc_->setFixedHeight(descHeight - layout.spacing());
  setFixedWidth(std::max(TwipsToPixels(kWidthTwips), layout.totalMinimumSize().width()));
  // Comes last, as it uses both heights computed above; the dialog opens with the panel closed.
  SetTall(false);
}
