/*
 * Builds the alias editor and moves data between the stored aliases and the edits. Choosing a list
 * entry fills the edits, Save builds an alias record from them, and Save and Delete then read the
 * list again, which fills the edits once more. The type box steers the rest, because it decides
 * which parameter key the single value edit stands for, both when reading and when writing. Typed
 * text counts for nothing until Save, and showing another alias overwrites it.
 */
#include "tablestore/connection/STAliasDlg.h"

#include "common/controls/FormText.h"
#include "platform/ui/MessageService.h"
#include "tablestore/STAliases.h"
#include "tablestore/connection/STExplorerCmds.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantu::tablestore {

namespace {

QPushButton* button(const char* Caption, const char* Name) {
    auto* b = named(new QPushButton(translated(Caption)), Name);
    // Push buttons in a QDialog are auto-default, so Enter in an edit would press one of them.
    b->setAutoDefault(false);
    return b;
}

} // namespace

TFAliasDlg::TFAliasDlg(QWidget* Owner) : QDialog(Owner) {
    setObjectName(QStringLiteral("FAliasDlg"));
    setWindowTitle(translated("Aliases"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    AliasList = named(new QListWidget, "AliasList");
    AliasList->setMinimumWidth(fontMetrics().averageCharWidth() * 20);
    edName = named(new QLineEdit, "edName");
    cbType = named(new QComboBox, "cbType");
    cbType->addItems({QStringLiteral("STANDARD"), QStringLiteral("INTRBASE"),
                      QStringLiteral("ORACLE"), QStringLiteral("ODBC")});
    cbDriver = named(new QComboBox, "cbDriver");
    cbDriver->addItems({QStringLiteral("PARADOX"), QStringLiteral("DBASE"),
                        QStringLiteral("ASCIIDRV"), QStringLiteral("FOXPRO")});
    lblValue = named(new QLabel, "lblValue");
    edValue = named(new QLineEdit, "edValue");
    edValue->setMinimumWidth(fontMetrics().averageCharWidth() * 36);
    btnBrowse = button("Browse...", "btnBrowse");
    btnNew = button("New", "btnNew");
    btnSave = button("Save", "btnSave");
    btnDelete = button("Delete", "btnDelete");
    btnClose = button("Close", "btnClose");

    auto* valueRow = new QHBoxLayout;
    valueRow->addWidget(edValue, 1);
    valueRow->addWidget(btnBrowse);
    auto* fields = new QFormLayout;
    fields->addRow(translated("Alias name:"), edName);
    fields->addRow(translated("Type:"), cbType);
    fields->addRow(translated("Driver:"), cbDriver);
    fields->addRow(lblValue, valueRow);
    auto* right = new QVBoxLayout;
    right->addLayout(fields);
    right->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addWidget(AliasList, 1);
    top->addLayout(right, 3);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {btnNew, btnSave, btnDelete})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);

    // These connections must stand before the closing Reload: it selects a row, and that signal is
    // what first fills the edits.
    connect(AliasList, &QListWidget::currentTextChanged, this,
            [this](const QString& Name) { showAlias(Name); });
    connect(cbType, &QComboBox::currentTextChanged, this, [this] { typeChanged(); });
    connect(btnBrowse, &QPushButton::clicked, this, [this] {
        const QString folder =
            messages().selectDirectory(translated("Alias folder"), edValue->text());
        if (!folder.isEmpty())
            edValue->setText(folder);
    });
    connect(btnNew, &QPushButton::clicked, this, [this] {
        // The current row has to go as well as the selection. While it stayed, remove() would
        // still act on that alias, and a click on it would send no change signal to show it again.
        // The signal sent here carries an empty name, which showAlias ignores.
        AliasList->clearSelection();
        AliasList->setCurrentRow(-1);
        edName->clear();
        edValue->clear();
        cbType->setCurrentIndex(0);
        edName->setFocus();
    });
    connect(btnSave, &QPushButton::clicked, this, [this] { save(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { remove(); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    // The type box took its first entry before its signal was connected, so the label, the driver
    // box and the browse button are matched to it by hand once.
    typeChanged();
    Reload();
}

// An empty Select, or a name not found, falls back to the first row. In an empty list nothing is
// selected and the edits keep their last text, as showAlias skips the empty name.
void TFAliasDlg::Reload(const QString& Select) {
    AliasList->clear();
    AliasList->addItems(PersistentAliasNames());
    // MatchFixedString ignores case, so an alias saved as "Sales" is found even if it is listed as
    // "SALES".
    const QList<QListWidgetItem*> found = AliasList->findItems(Select, Qt::MatchFixedString);
    if (!found.isEmpty())
        AliasList->setCurrentItem(found.first());
    else if (AliasList->count() > 0)
        AliasList->setCurrentRow(0);
    btnDelete->setEnabled(AliasList->count() > 0);
}

void TFAliasDlg::showAlias(const QString& Name) {
    TAliasInfo info;
    // An empty name arrives whenever the list loses its current row; the edits then stay as they
    // are.
    if (Name.isEmpty() || !FindAlias(Name, cfmPersistent, info))
        return;
    edName->setText(info.Name);
    // The entries are upper case and are matched exactly, so a stored " Standard" must become
    // "STANDARD" first.
    cbType->setCurrentText(info.Type.trimmed().toUpper());
    const QString driver = info.Param(QStringLiteral("DEFAULT DRIVER")).trimmed().toUpper();
    if (!driver.isEmpty())
        cbDriver->setCurrentText(driver);
    // The key is taken from the type box, so the type has to be set before this line.
    edValue->setText(info.Param(AliasParameterKey(cbType->currentText())));
}

// Changes only the look of the fields; the text in edValue stays when the type changes.
void TFAliasDlg::typeChanged() {
    const QString type = cbType->currentText();
    const bool folder = type == QLatin1String("STANDARD");
    cbDriver->setEnabled(folder);
    btnBrowse->setVisible(folder);
    lblValue->setText(folder                          ? translated("Directory:")
                      : type == QLatin1String("ODBC") ? translated("ODBC DataSource:")
                                                      : translated("Server name :"));
}

void TFAliasDlg::save() {
    TAliasInfo info;
    info.Name = edName->text().trimmed();
    info.Type = cbType->currentText();
    if (info.Type == QLatin1String("STANDARD"))
        info.Params << QStringLiteral("DEFAULT DRIVER=") + cbDriver->currentText();
    // For STANDARD with PARADOX, the driver line "DEFAULT DRIVER=PARADOX" comes first and the
    // folder line second; the other types get this one line alone.
    info.Params << AliasParameterKey(info.Type) + QLatin1Char('=') + edValue->text().trimmed();
    // When saving fails, the list is not read again, so the typed values stay for another try.
    if (SaveAlias(info))
        Reload(info.Name);
}

// Deletes the alias current in the list, whatever name edName holds. After New there is no current
// row, though the button may still be enabled, so the null test is needed.
void TFAliasDlg::remove() {
    QListWidgetItem* item = AliasList->currentItem();
    if (!item)
        return;
    // The name goes in after the translation, so the phrase with its "%s" stays the key that is
    // looked up.
    const QString text =
        translated("Do you really want to delete %s ?").replace(QStringLiteral("%s"), item->text());
    if (messages().messageBox(text, translated("Confirm"), mtConfirmation, mbYesNo) != mrYes)
        return;
    DeletePersistentAlias(item->text());
    Reload();
}

} // namespace vantu::tablestore
