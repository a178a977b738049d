#include "AppliedPartsText.h"
#include "TestHarness.h"

#include "assets/AppliedPartsConnectionsView.h"
#include "assets/AppliedPartsModel.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QItemSelectionModel>
#include <QTest>

#include <memory>

using AppliedPartsText::fill;

namespace {

// Parts "P0", "P1", … of class B with the given numbers of connections, e.g. "3,0,2".
QString partsWith(const QString& connections)
{
    QStringList parts;
    const QStringList counts = connections.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (int i = 0; i < counts.size(); ++i)
        parts << QStringLiteral("P%1:1:%2").arg(i).arg(counts.at(i));
    return parts.join(QLatin1Char(','));
}

QString boxRows(const AppliedPartsConnectionsView& view)
{
    QStringList rows;
    for (const AppliedPartsConnectionsView::ConnectionBox& box : view.connectionBoxes())
        rows << QString::number(box.row);
    return rows.join(QLatin1Char(','));
}

// The colour most pixels inside the rectangle have, a few pixels in from its edges (clear of
// the outline and mostly of the number).
QColor fillOf(const QImage& image, const QRect& rect)
{
    QHash<QRgb, int> counts;
    const QRect inner = rect.adjusted(3, 3, -3, -3);
    for (int y = inner.top(); y <= inner.bottom(); ++y)
        for (int x = inner.left(); x <= inner.right(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    }
    return QColor(best);
}

} // namespace

// The connection boxes over a model of applied parts, with the editor's geometry: a view of
// 80 x 200 pixels, a grid of 2 by 5 cells of 40 x 40 and boxes of 20 x 20 in their middle.
class TestAppliedPartsConnectionsView : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_model.reset(new AppliedPartsModel(nullptr));
        m_view.reset(new AppliedPartsConnectionsView);
        m_view->setStyleSheet(QStringLiteral("background: transparent;\nborder: none;"));
        m_view->setFixedSize(80, 200);
        m_view->setGrid(2, QSize(2, 5), QSize(20, 20));
    }
    void cleanup()
    {
        m_view.reset();
        m_model.reset();
    }

    void boxes_data()
    {
        QTest::addColumn<QString>("connections");
        QTest::addColumn<QString>("rows");
        QTest::newRow("3, 0 and 2") << "3,0,2" << "0,0,0,2,2,-1,-1,-1,-1,-1";
        QTest::newRow("none") << "" << "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1";
        QTest::newRow("ten") << "4,4,2" << "0,0,0,0,1,1,1,1,2,2";
        // More than the grid holds: no free box, the surplus to the right of the grid.
        QTest::newRow("6 and 6") << "6,6" << "0,0,0,0,0,0,1,1,1,1,1,1";
    }
    void boxes()
    {
        QFETCH(QString, connections);
        QFETCH(QString, rows);
        fill(*m_model, partsWith(connections));
        m_view->setModel(m_model.get());
        QCOMPARE(boxRows(*m_view), rows);
        const QList<AppliedPartsConnectionsView::ConnectionBox> boxes = m_view->connectionBoxes();
        for (int k = 0; k < boxes.size(); ++k)
            QCOMPARE(boxes.at(k).rect, QRect(40 * (k / 5) + 10, 40 * (k % 5) + 10, 20, 20));
        for (int k = 10; k < boxes.size(); ++k)
            QVERIFY(!m_view->rect().intersects(boxes.at(k).rect));
    }

    // Boxes filled with one hue per part that has connections, light grey when free.
    void fills_data()
    {
        QTest::addColumn<QString>("connections");
        QTest::addColumn<QList<int>>("hues"); // per box; -1 for a free box
        QTest::newRow("3, 0 and 2") << "3,0,2" << QList<int>{0, 0, 0, 160, 160, -1, -1, -1, -1, -1};
        QTest::newRow("ten parts") << "1,1,1,1,1,1,1,1,1,1"
                                   << QList<int>{0, 160, 65, 225, 130, 35, 195, 100, 5, 165};
        QTest::newRow("none") << "" << QList<int>{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    }
    void fills()
    {
        QFETCH(QString, connections);
        QFETCH(QList<int>, hues);
        fill(*m_model, partsWith(connections));
        m_view->setModel(m_model.get());
        const QImage image = render();
        const QList<AppliedPartsConnectionsView::ConnectionBox> boxes = m_view->connectionBoxes();
        QCOMPARE(boxes.size(), hues.size());
        for (int k = 0; k < boxes.size(); ++k) {
            const QColor colour = fillOf(image, boxes.at(k).rect);
            if (hues.at(k) < 0) {
                QCOMPARE(colour, QColor(Qt::lightGray));
                // A free box has a grey outline, not a black one.
                const QColor edge = image.pixelColor(boxes.at(k).rect.left(), boxes.at(k).rect.center().y());
                QVERIFY2(qGray(edge.rgb()) > 140, qPrintable(edge.name()));
            } else {
                QVERIFY2(qAbs(colour.hsvHue() - hues.at(k)) <= 2 && colour.hsvSaturation() > 250 && colour.value() > 250,
                         qPrintable(QStringLiteral("box %1: %2").arg(k + 1).arg(colour.name())));
            }
        }
    }

    // The boxes of the selected part get the heavier outline.
    void outlines()
    {
        fill(*m_model, partsWith("3,0,2"));
        m_view->setModel(m_model.get());
        const QList<AppliedPartsConnectionsView::ConnectionBox> boxes = m_view->connectionBoxes();
        // Darkness just outside a box's left edge: a 2-pixel pen covers that pixel wholly, a
        // 1-pixel one half.
        const auto outside = [&boxes](const QImage& image, int k) {
            return qGray(image.pixel(boxes.at(k).rect.left() - 1, boxes.at(k).rect.center().y()));
        };
        QImage image = render();
        for (int k = 0; k < 5; ++k)
            QVERIFY2(outside(image, k) > 90 && outside(image, k) < 200, qPrintable(QString::number(outside(image, k))));
        m_view->selectionModel()->select(m_model->index(2, 0),
                                         QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        image = render();
        for (int k = 0; k < 5; ++k) {
            if (k < 3)
                QVERIFY2(outside(image, k) > 90, qPrintable(QString::number(outside(image, k))));
            else
                QVERIFY2(outside(image, k) < 60, qPrintable(QString::number(outside(image, k))));
        }
    }

    // A press anywhere in a connection's cell names its part, but only a press inside the drawn
    // box selects it.
    void clicks_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("indexRow");
        QTest::addColumn<int>("selectedRow"); // row 2 is selected before the click
        QTest::newRow("cell of connection 7, outside its box") << QPoint(45, 45) << 3 << -1;
        QTest::newRow("box of connection 7") << QPoint(55, 55) << 3 << 3;
        QTest::newRow("box edge of connection 1") << QPoint(10, 29) << 0 << 0;
        // A press on no part leaves the selection to the framework's release, which empties it.
        QTest::newRow("free connection") << QPoint(55, 175) << -1 << -1;
    }
    void clicks()
    {
        QFETCH(QPoint, point);
        QFETCH(int, indexRow);
        QFETCH(int, selectedRow);
        // Connections 1-3 part 0, 4-5 part 2, 6-9 part 3, 10 free.
        fill(*m_model, partsWith("3,0,2,4"));
        m_view->setModel(m_model.get());
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
        QCOMPARE(m_view->indexAt(point), indexRow < 0 ? QModelIndex() : m_model->index(indexRow, 0));
        m_view->selectionModel()->select(m_model->index(2, 0),
                                         QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        QTest::mouseClick(m_view->viewport(), Qt::LeftButton, Qt::NoModifier, point);
        const QModelIndexList selected = m_view->selectionModel()->selectedIndexes();
        if (selectedRow < 0) {
            QVERIFY(selected.isEmpty());
        } else {
            QCOMPARE(selected.size(), 3); // the whole row
            for (const QModelIndex& index : selected)
                QCOMPARE(index.row(), selectedRow);
        }
    }

    void rectsAndRegions()
    {
        fill(*m_model, partsWith("3,0,2"));
        m_view->setModel(m_model.get());
        // The cell of a part's first connection; a part without connections gets the next one.
        QCOMPARE(m_view->visualRect(m_model->index(0, 1)), QRect(0, 0, 40, 40));
        QCOMPARE(m_view->visualRect(m_model->index(1, 0)), QRect(0, 120, 40, 40));
        QCOMPARE(m_view->visualRect(m_model->index(2, 0)), QRect(0, 120, 40, 40));
        QCOMPARE(m_view->visualRect(QModelIndex()), QRect());
        m_view->selectionModel()->select(m_model->index(2, 0),
                                         QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        QCOMPARE(visualRegion(m_view->selectionModel()->selection()), QRegion(10, 130, 20, 20) + QRegion(10, 170, 20, 20));
    }

    // Boxes follow the model at once: an edited number of connections, a moved part.
    void rebuilds()
    {
        fill(*m_model, partsWith("3,2"));
        m_view->setModel(m_model.get());
        m_model->setData(m_model->index(0, 2), 1);
        QCOMPARE(boxRows(*m_view), QStringLiteral("0,1,1,-1,-1,-1,-1,-1,-1,-1"));
        m_model->movePart(1, 0);
        QCOMPARE(boxRows(*m_view), QStringLiteral("0,0,1,-1,-1,-1,-1,-1,-1,-1"));
        m_model->insertPart(0);
        QCOMPARE(boxRows(*m_view), QStringLiteral("0,1,1,2,-1,-1,-1,-1,-1,-1"));
    }

    void withoutModel()
    {
        QCOMPARE(m_view->indexAt(QPoint(15, 15)), QModelIndex());
        QCOMPARE(m_view->visualRect(m_model->index(0, 0)), QRect());
        QVERIFY(m_view->connectionBoxes().isEmpty());
        QImage blank(80, 200, QImage::Format_ARGB32_Premultiplied);
        blank.fill(Qt::white);
        QCOMPARE(render(), blank);
    }

private:
    QImage render() const
    {
        QImage image(80, 200, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        m_view->render(&image);
        return image;
    }
    QRegion visualRegion(const QItemSelection& selection) const
    {
        struct Access : AppliedPartsConnectionsView
        {
            using AppliedPartsConnectionsView::visualRegionForSelection;
        };
        return (m_view.get()->*(&Access::visualRegionForSelection))(selection);
    }

    std::unique_ptr<AppliedPartsModel> m_model;
    std::unique_ptr<AppliedPartsConnectionsView> m_view;
};

ORVALIS_TEST_MAIN(TestAppliedPartsConnectionsView)
#include "tst_appliedpartsconnectionsview.moc"
