/*
 * Exercises the item delegates without a view: the tests themselves call displayText(),
 * createEditor(), setEditorData(), setModelData() and paint(), in the order a view would. The text
 * and combo box tests are table driven, and their rows name a delegate that make() turns into an
 * object. The editor and background tests share a model of one cell, so each stores its own value
 * there before handing the index to a delegate. The status delegate is checked apart, through its
 * pixmaps, its icon placement and the pixels it paints into an image.
 */
#include "TestHarness.h"

#include "assets/AppliedPartConnectionTypeDelegate.h"
#include "assets/AppliedPartNumConnectionsDelegate.h"
#include "assets/DateTimeDelegate.h"
#include "assets/EquipmentClassDelegate.h"
#include "assets/InstrumentTypeDelegate.h"
#include "assets/MainsPolarityDelegate.h"
#include "assets/ResultACDCDelegate.h"
#include "assets/SfcDelegate.h"
#include "assets/StatusDelegate.h"
#include "core/Accessors.h"
#include "core/MainWindowBase.h"

#include <QComboBox>
#include <QPainter>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTest>

#include <functional>
#include <memory>

namespace {

using DelegateFactory = std::function<QStyledItemDelegate*()>;

// The delegate is made without a parent, so the caller owns it; the tests hold it in a unique_ptr.
// Names are compared letter for letter with the strings in the data rows, and one that matches no
// branch gives null.
QStyledItemDelegate* make(const QString& name)
{
    if (name == QLatin1String("AppliedPartConnectionType"))
        return new AppliedPartConnectionTypeDelegate;
    if (name == QLatin1String("InstrumentType"))
        return new InstrumentTypeDelegate;
    if (name == QLatin1String("ResultACDC"))
        return new ResultACDCDelegate;
    if (name == QLatin1String("Sfc"))
        return new SfcDelegate;
    if (name == QLatin1String("MainsPolarity"))
        return new MainsPolarityDelegate;
    if (name == QLatin1String("EquipmentClass"))
        return new EquipmentClassDelegate;
    if (name == QLatin1String("DateTime"))
        return new DateTimeDelegate;
    return nullptr;
}

// A main window as far as the date delegate sees one: its date format.
class DateFormatWindow : public MainWindowBase
{
public:
    // Setting the format here has no effect on a delegate by itself: the test must also pass the
    // window to setMainWindow().
    explicit DateFormatWindow(const QString& format) { setDateFormat(format); }
    // This and the overrides below are stubs: there are no actions to hand out, and setDatabase()
    // reports success without keeping the pointer.
    QAction* getAction(int) override { return nullptr; }
    void enableDatabaseActions(bool) override {}
    void enableConnectionActions(bool) override {}
    bool setDatabase(Database*) override { return true; }
};

// Joins code and text of each entry, so that one list comparison covers codes, texts and their
// order. Code 0 without a text becomes "0:", and code 0 with the text " - " becomes "0: - ".
QStringList entries(QComboBox* combo)
{
    QStringList list;
    for (int i = 0; i < combo->count(); ++i)
        list << QStringLiteral("%1:%2").arg(combo->itemData(i).toInt()).arg(combo->itemText(i));
    return list;
}

// Paints one cell into an image reaching from (0, 0) to the far corner of the option's rectangle.
// QRect::right() and bottom() are the last column and row inside the rectangle, hence the + 1: 60
// x 40 at the origin gives 59 + 1 by 39 + 1 pixels.
QImage render(const QStyledItemDelegate& delegate, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    QImage image(option.rect.right() + 1, option.rect.bottom() + 1, QImage::Format_ARGB32);
    // A new QImage has uninitialised pixels. With the white fill, whatever the delegate leaves
    // unpainted can be told from a background it drew, which the not_selected row depends on.
    image.fill(Qt::white);
    QPainter painter(&image);
    delegate.paint(&painter, option, index);
    return image;
}

} // namespace

// Qt Test runs the private slots in the order declared here, calling a test function once for each
// row of the function of the same name ending in _data.
class TestDelegates : public QObject
{
    Q_OBJECT
private slots:
    void texts_data();
    void texts();
    void dateInAmericanFormat();
    void comboEditors_data();
    void comboEditors();
    void valueNotAmongEntriesWritesNothing();
    void spinBoxEditor();
    void statusIcons();
    void statusBackground_data();
    void statusBackground();
    void statusIconPosition_data();
    void statusIconPosition();

private:
    // The cell keeps its value from one test function to the next, so a test that reads it has to
    // set it first.
    QStandardItemModel m_model{1, 1};
};

void TestDelegates::texts_data()
{
    QTest::addColumn<QString>("delegate");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("connection_B") << "AppliedPartConnectionType" << QVariant(1) << "Type B";
    QTest::newRow("connection_BF") << "AppliedPartConnectionType" << QVariant(2) << "Type BF";
    // A code held as text counts like the number: "3" gives the same name as 3 would.
    QTest::newRow("connection_CF_text") << "AppliedPartConnectionType" << QVariant(QStringLiteral("3")) << "Type CF";
    QTest::newRow("connection_unknown") << "AppliedPartConnectionType" << QVariant(0) << "?";
    // Zero is a known value with an empty name, unlike an unknown value, which shows "?".
    QTest::newRow("instrument_none") << "InstrumentType" << QVariant(0) << "";
    // Each stored value by a name of its own, a family's second value too.
    QTest::newRow("instrument_tx6") << "InstrumentType" << QVariant(1) << "Halvern TX6/TX8";
    QTest::newRow("instrument_tx8") << "InstrumentType" << QVariant(2) << "Halvern TX8";
    QTest::newRow("instrument_tx6plus") << "InstrumentType" << QVariant(1024) << "Halvern TX6+/TX8+";
    QTest::newRow("instrument_tx8plus") << "InstrumentType" << QVariant(2048) << "Halvern TX8+";
    QTest::newRow("instrument_dextan_second") << "InstrumentType" << QVariant(4096) << "Halvern Dextan, second code";
    QTest::newRow("instrument_dx7") << "InstrumentType" << QVariant(8192) << "Halvern Dextan DX7";
    // 3 is 1 + 2, both of them known codes, yet it gives "?": the value is looked up as a whole
    // and not split into bits.
    QTest::newRow("instrument_unknown") << "InstrumentType" << QVariant(3) << "?";
    QTest::newRow("acdc_combined") << "ResultACDC" << QVariant(0) << "AC/DC combined";
    QTest::newRow("acdc_dc") << "ResultACDC" << QVariant(2) << "DC";
    QTest::newRow("acdc_unknown") << "ResultACDC" << QVariant(3) << "?";
    QTest::newRow("sfc_neutral") << "Sfc" << QVariant(2) << "Neutral O/C";
    QTest::newRow("sfc_earth") << "Sfc" << QVariant(4) << "Earth O/C";
    QTest::newRow("sfc_reversed") << "Sfc" << QVariant(8) << "Source Reversed";
    QTest::newRow("sfc_none") << "Sfc" << QVariant(0) << " - ";
    // Here an unknown value looks the same as none. 6 is 2 + 4, and again the two codes are not
    // combined.
    QTest::newRow("sfc_unknown") << "Sfc" << QVariant(6) << " - ";
    QTest::newRow("polarity_normal") << "MainsPolarity" << QVariant(0) << "Normal";
    QTest::newRow("polarity_reversed") << "MainsPolarity" << QVariant(1) << "Reversed";
    // Only the value 1 reads as reversed in these rows; 2 falls back to "Normal" rather than to
    // "?".
    QTest::newRow("polarity_other") << "MainsPolarity" << QVariant(2) << "Normal";
    QTest::newRow("class_none") << "EquipmentClass" << QVariant(0) << " - ";
    QTest::newRow("class_2") << "EquipmentClass" << QVariant(2) << "Class II";
    QTest::newRow("class_unknown") << "EquipmentClass" << QVariant(7) << "?";
    QTest::newRow("date_iso_text") << "DateTime" << QVariant(QStringLiteral("2012-05-03T10:20:30")) << "03/05/2012";
    // A date in another notation gives an empty cell, while the sentence in the next row passes
    // through unchanged.
    QTest::newRow("date_not_iso") << "DateTime" << QVariant(QStringLiteral("03.05.2012")) << "";
    QTest::newRow("date_said_in_words") << "DateTime" << QVariant(QStringLiteral("No Test Scheduled")) << "No Test Scheduled";
    // A real QDateTime takes another path than ISO text: it is shown with its time in Qt's text
    // format, not in the date format of the main window.
    QTest::newRow("date_value") << "DateTime" << QVariant(QDateTime(QDate(2012, 5, 3), QTime(10, 20, 30)))
                                << QDateTime(QDate(2012, 5, 3), QTime(10, 20, 30)).toString(Qt::TextDate);
    QTest::newRow("date_other_type") << "DateTime" << QVariant(42) << "42";
}

void TestDelegates::texts()
{
    QFETCH(QString, delegate);
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    std::unique_ptr<QStyledItemDelegate> d(make(delegate));
    QVERIFY(d);
    // The expected texts stay English and the dates keep their slashes although the locale is
    // German, so a delegate that took its wording or date format from the locale would fail here.
    QCOMPARE(d->displayText(value, QLocale(QLocale::German)), text);
}

void TestDelegates::dateInAmericanFormat()
{
    DateFormatWindow window(QStringLiteral("MM-dd-yyyy"));
    setMainWindow(&window);
    DateTimeDelegate delegate;
    QCOMPARE(delegate.displayText(QStringLiteral("2012-05-03T10:20:30"), QLocale()), QStringLiteral("05-03-2012"));
    // The window is a local variable, so it is withdrawn before it goes out of scope and no later
    // test function finds it.
    setMainWindow(nullptr);
}

void TestDelegates::comboEditors_data()
{
    QTest::addColumn<QString>("delegate");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("current");

    // The last column is a row in the list, not a code: code 2 is the second entry and therefore
    // row 1.
    QTest::newRow("connection") << "AppliedPartConnectionType" << QVariant(2)
                                << QStringList{"1:Type B", "2:Type BF", "3:Type CF"} << 1;
    QTest::newRow("instrument") << "InstrumentType" << QVariant(512)
                                << QStringList{"0:", "1:Halvern TX6/TX8", "4:Halvern Presk", "8:Halvern Oxlet", "16:Halvern Merrit",
                                               "32:Halvern ESA-EX9", "64:Halvern ESA-EX9+", "128:Halvern Calvor", "256:Halvern Dextan",
                                               "512:Halvern Irvena", "1024:Halvern TX6+/TX8+"}
                                << 9;
    // 8192 has a display text but no entry of its own, so no row is current. The empty list tells
    // comboEditors() to skip comparing the entries.
    QTest::newRow("instrument_not_listed") << "InstrumentType" << QVariant(8192) << QStringList() << -1;
    QTest::newRow("acdc") << "ResultACDC" << QVariant(0) << QStringList{"0:AC/DC combined", "1:AC", "2:DC"} << 0;
    QTest::newRow("sfc") << "Sfc" << QVariant(8) << QStringList{"0: - ", "2:Neutral O/C", "4:Earth O/C", "8:Source Reversed"} << 3;
    QTest::newRow("polarity") << "MainsPolarity" << QVariant(1) << QStringList{"0:Normal", "1:Reversed"} << 1;
    QTest::newRow("class") << "EquipmentClass" << QVariant(1) << QStringList{"0: - ", "1:Class I", "2:Class II"} << 1;
}

void TestDelegates::comboEditors()
{
    QFETCH(QString, delegate);
    QFETCH(QVariant, value);
    QFETCH(QStringList, entries);
    QFETCH(int, current);
    std::unique_ptr<QStyledItemDelegate> d(make(delegate));
    m_model.setData(m_model.index(0, 0), value);
    const QModelIndex index = m_model.index(0, 0);
    QWidget parent;
    // Declared after the parent, the editor is destroyed first and takes itself off the parent's
    // list of children. In the opposite order both the parent and the unique_ptr would delete it.
    std::unique_ptr<QWidget> editor(d->createEditor(&parent, QStyleOptionViewItem(), index));
    auto* combo = qobject_cast<QComboBox*>(editor.get());
    QVERIFY(combo);
    QCOMPARE(combo->parentWidget(), &parent);
    // createEditor() returns an empty box; the entries arrive with setEditorData().
    QCOMPARE(combo->count(), 0);
    d->setEditorData(combo, index);
    // The :: is needed because the fetched column named entries hides the helper function of that
    // name.
    if (!entries.isEmpty())
        QCOMPARE(::entries(combo), entries);
    QCOMPARE(combo->currentIndex(), current);
    // Calling it again appends the entries once more.
    const int count = combo->count();
    d->setEditorData(combo, index);
    QCOMPARE(combo->count(), 2 * count);

    // Committing writes the chosen entry's code.
    combo->setCurrentIndex(count - 1);
    // The row chosen is the last of the first set of entries. For the sfc row count is 4, so row 3
    // is committed and the cell receives 8.
    d->setModelData(combo, &m_model, index);
    QCOMPARE(m_model.data(index, Qt::EditRole), combo->itemData(count - 1));
}

// Opening and closing an editor on a code that the list does not offer must not change the record.
// Without a current row there is no entry whose code could be written.
void TestDelegates::valueNotAmongEntriesWritesNothing()
{
    InstrumentTypeDelegate delegate;
    m_model.setData(m_model.index(0, 0), 8192);
    const QModelIndex index = m_model.index(0, 0);
    QWidget parent;
    std::unique_ptr<QWidget> editor(delegate.createEditor(&parent, QStyleOptionViewItem(), index));
    delegate.setEditorData(editor.get(), index);
    QCOMPARE(qobject_cast<QComboBox*>(editor.get())->currentIndex(), -1);
    // An untouched editor leaves the stored value as it was.
    delegate.setModelData(editor.get(), &m_model, index);
    QCOMPARE(m_model.data(index).toInt(), 8192);
}

void TestDelegates::spinBoxEditor()
{
    AppliedPartNumConnectionsDelegate delegate;
    m_model.setData(m_model.index(0, 0), 7);
    const QModelIndex index = m_model.index(0, 0);
    QWidget parent;
    std::unique_ptr<QWidget> editor(delegate.createEditor(&parent, QStyleOptionViewItem(), index));
    auto* spin = qobject_cast<QSpinBox*>(editor.get());
    QVERIFY(spin);
    QCOMPARE(spin->minimum(), 0);
    QCOMPARE(spin->maximum(), 99);
    delegate.setEditorData(spin, index);
    QCOMPARE(spin->value(), 7);
    // 12 differs from the 7 loaded before, so finding it in the model proves that setModelData()
    // wrote the cell.
    spin->setValue(12);
    delegate.setModelData(spin, &m_model, index);
    QCOMPARE(m_model.data(index).toInt(), 12);
    QCOMPARE(delegate.displayText(5, QLocale()), QStringLiteral("5"));
}

void TestDelegates::statusIcons()
{
    // Copies of one pixmap share a cache key, so equal keys show that two statuses use the same
    // pixmap without comparing pixels.
    auto key = [](int status) { return StatusDelegate::statusPixmap(status).cacheKey(); };
    for (int status : {-1, 0, 1, 2, 3, 4, 5, 255})
        QCOMPARE(StatusDelegate::statusPixmap(status).size(), QSize(32, 32));
    // Statuses 3 and 4 share an icon, and the values tried outside 0 to 5 get that of status 0.
    // This leaves five different icons, which the loops below compare pair by pair.
    QCOMPARE(key(3), key(4));
    QCOMPARE(key(0), key(255));
    QCOMPARE(key(0), key(-1));
    QCOMPARE(key(0), key(6));
    const QList<qint64> distinct = {key(0), key(1), key(2), key(3), key(5)};
    for (int i = 0; i < distinct.size(); ++i)
        for (int j = i + 1; j < distinct.size(); ++j)
            QVERIFY(distinct.at(i) != distinct.at(j));
    // The same pixmaps as the resource files, under both spellings of the path.
    QCOMPARE(StatusDelegate::statusPixmap(1).toImage(), QImage(QStringLiteral(":/icons/icons/flag_green.png")).convertToFormat(StatusDelegate::statusPixmap(1).toImage().format()));
    // The size hint does not follow the pixmap: it is 20 x 20 although the pixmaps are 32 x 32.
    QCOMPARE(StatusDelegate().sizeHint(QStyleOptionViewItem(), QModelIndex()), QSize(20, 20));
}

void TestDelegates::statusBackground_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("background");
    QTest::newRow("selected_active") << int(QStyle::State_Selected | QStyle::State_Active) << "highlight";
    // A selected cell in an inactive window takes the Window colour of the palette's inactive
    // group, not a highlight colour.
    QTest::newRow("selected_inactive") << int(QStyle::State_Selected) << "inactive_window";
    QTest::newRow("not_selected") << int(QStyle::State_Active) << "none";
}

void TestDelegates::statusBackground()
{
    QFETCH(int, state);
    QFETCH(QString, background);
    StatusDelegate delegate;
    m_model.setData(m_model.index(0, 0), 2);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 60, 40);
    option.state = QStyle::State(state);
    option.displayAlignment = Qt::AlignLeft | Qt::AlignTop;
    QPalette palette;
    // Both colours differ from each other and from the white of render(), so a pixel identifies
    // which background was painted, if one was.
    palette.setBrush(QPalette::Active, QPalette::Highlight, QColor(10, 20, 200));
    palette.setColor(QPalette::Inactive, QPalette::Window, QColor(200, 190, 10));
    option.palette = palette;
    const QImage image = render(delegate, option, m_model.index(0, 0));
    const QColor expected = background == QLatin1String("highlight") ? QColor(10, 20, 200)
        : background == QLatin1String("inactive_window")             ? QColor(200, 190, 10)
                                                                     : QColor(Qt::white);
    // Right of and below the 32 x 32 icon only the background shows.
    QCOMPARE(image.pixelColor(50, 35), expected);
    // (59, 39) is the last pixel of the 60 x 40 rectangle, so the background has to reach the very
    // corner.
    QCOMPARE(image.pixelColor(59, 39), expected);
    // The cross is drawn at the top left.
    QCOMPARE(image.pixelColor(16, 16), StatusDelegate::statusPixmap(2).toImage().pixelColor(16, 16));
}

void TestDelegates::statusIconPosition_data()
{
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QPoint>("position");
    // Rectangle (10, 20) 100 x 50, pixmap 32 x 32: right edge coordinate 109, bottom 69.
    QTest::newRow("left_top") << int(Qt::AlignLeft | Qt::AlignTop) << QPoint(10, 20);
    // 109 - 32 = 77 across and 69 - 32 = 37 down.
    QTest::newRow("right_bottom") << int(Qt::AlignRight | Qt::AlignBottom) << QPoint(77, 37);
    // Half of the space left over is added to the edge: 10 + (100 - 32) / 2 = 44 and 20 + (50 -
    // 32) / 2 = 29.
    QTest::newRow("center") << int(Qt::AlignCenter) << QPoint(44, 29);
    QTest::newRow("justify_vcenter") << int(Qt::AlignJustify | Qt::AlignVCenter) << QPoint(44, 29);
    // A direction without a flag stays 0 and does not start at the rectangle's corner; the next
    // row shows the same for its vertical position.
    QTest::newRow("no_flags") << 0 << QPoint(0, 0);
    QTest::newRow("left_and_hcenter_later_wins") << int(Qt::AlignLeft | Qt::AlignHCenter) << QPoint(44, 0);
}

void TestDelegates::statusIconPosition()
{
    QFETCH(int, alignment);
    QFETCH(QPoint, position);
    QCOMPARE(StatusDelegate::iconPosition(QRect(10, 20, 100, 50), Qt::Alignment(alignment), QSize(32, 32)), position);
}

ORVALIS_TEST_MAIN(TestDelegates)
#include "tst_delegates.moc"
