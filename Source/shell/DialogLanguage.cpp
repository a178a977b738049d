/*
 * Fills a combo box with the available translations, each entry carrying its file path as data,
 * and hands back the path of the chosen one.
 */
#include "shell/DialogLanguage.h"

#include "shell/TranslationFiles.h"
#include "support/TitleWidth.h"

#include "ui_DialogLanguage.h"

DialogLanguage::DialogLanguage(QWidget* parent)
    : QDialog(parent)
    , m_ui(new Ui::DialogLanguage)
{
    m_ui->setupUi(this);
    Zv::fitWidthToTitle(this);

    QList<TranslationEntry> entries;
    availableTranslations(entries);
    for (const TranslationEntry& entry : qAsConst(entries)) {
        m_ui->languageCombo->addItem(translationName(entry.first), entry.second);
        // With several English entries the last one wins; with none, the combo box stays on its
        // first entry.
        if (entry.first.language() == QLocale::English)
            m_ui->languageCombo->setCurrentIndex(m_ui->languageCombo->count() - 1);
    }
}

DialogLanguage::~DialogLanguage() = default;

QString DialogLanguage::translationFile() const
{
    return m_ui->languageCombo->currentData().toString();
}
