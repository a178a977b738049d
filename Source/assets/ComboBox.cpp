#include "assets/ComboBox.h"

#include "database/Database.h"

ComboBox::ComboBox(QWidget* parent)
    : QComboBox(parent)
{
    connect(this, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &ComboBox::indexChanged);
}

bool ComboBox::isReadOnly() const
{
    return m_readOnly;
}

void ComboBox::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
}

void ComboBox::indexChanged(int index)
{
    if (!m_readOnly || m_storedIndex < 0) {
        m_storedIndex = index;
        return;
    }
    // Raises currentIndexChanged again with the stored index; that nested call finds the two
    // equal and does nothing.
    if (index != m_storedIndex)
        setCurrentIndex(m_storedIndex);
}

namespace {
// Replaces the entries, and any typed text, by the texts and gives the position of the wanted
// text, or notFound.
int fillTexts(QComboBox& box, const QStringList& texts, const QString& wanted, int notFound)
{
    box.clear();
    // clear() keeps the typed text of a box whose list was empty.
    if (box.isEditable())
        box.clearEditText();
    int found = notFound;
    for (int position = 0; position < texts.size(); ++position) {
        const QString& text = texts.at(position);
        box.addItem(text);
        if (text == wanted)
            found = position;
    }
    return found;
}

bool selectListed(QComboBox& box, const QString& text)
{
    const int listed = box.findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (listed < 0)
        return false;
    box.setCurrentIndex(listed);
    return true;
}
} // namespace

void ComboBox::showText(const QString& text, TextList list)
{
    if (selectListed(*this, text))
        return;
    setCurrentIndex(fillTexts(*this, list(*currentDatabase()), text, -1));
}

void ComboBox::showKeyedText(QString& listedKey, const QString& key, const QString& text, KeyedTextList list)
{
    if (key == listedKey && selectListed(*this, text))
        return;
    const int position = fillTexts(*this, list(*currentDatabase(), key), text, 0);
    listedKey = key;
    setCurrentIndex(position);
}

void ComboBox::appendIdEntries(const QVector<PlaceRow>& places, int selectId)
{
    int position = count();
    for (const PlaceRow& place : places) {
        addItem(place.name, place.id);
        if (place.id == selectId)
            setCurrentIndex(position);
        ++position;
    }
}
