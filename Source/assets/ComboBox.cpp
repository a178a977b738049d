#include "assets/ComboBox.h"

#include "database/Database.h"
#include "database/SqlQuery.h"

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
// Replaces the entries, and any typed text, by the first column of the rows and gives the
// position of the wanted text, or notFound.
int fillTexts(QComboBox& box, QSqlQuery& query, const QString& wanted, int notFound)
{
    box.clear();
    // clear() keeps the typed text of a box whose list was empty.
    if (box.isEditable())
        box.clearEditText();
    int found = notFound;
    for (int position = 0; query.next(); ++position) {
        const QString text = query.value(0).toString();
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

void ComboBox::showText(const QString& text, SelectList select)
{
    if (selectListed(*this, text))
        return;
    SqlQuery query(currentDatabase()->connection());
    (currentDatabase()->*select)(query);
    setCurrentIndex(fillTexts(*this, query, text, -1));
}

void ComboBox::showKeyedText(QString& listedKey, const QString& key, const QString& text, SelectKeyedList select)
{
    if (key == listedKey && selectListed(*this, text))
        return;
    SqlQuery query(currentDatabase()->connection());
    (currentDatabase()->*select)(key, query);
    const int position = fillTexts(*this, query, text, 0);
    listedKey = key;
    setCurrentIndex(position);
}

void ComboBox::appendIdEntries(QSqlQuery& query, int selectId)
{
    for (int position = count(); query.next(); ++position) {
        const int id = query.value(0).toInt();
        addItem(query.value(1).toString(), id);
        if (id == selectId)
            setCurrentIndex(position);
    }
}
