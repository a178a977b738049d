#pragma once

#include "assets/SearchFields.h"

#include <QList>
#include <QScrollArea>

#include <memory>

class QLineEdit;

namespace Ui {
class AssetSearch;
}

// The search form of the asset page: texts with "*" as the wildcard, a retest-date range and
// the overall status of the latest result set. It only collects the criteria and emits them;
// the asset table turns them into its search statement.
class AssetSearch : public QScrollArea
{
    Q_OBJECT
public:
    explicit AssetSearch(QWidget* parent = nullptr);
    ~AssetSearch() override;

    // Empties the texts, clears both date boxes (the dates stay) and selects any status.
    void clearFields();
    // Selects the Alert status and emits a search for it alone; the inputs are left as they are.
    void searchAlerts();

signals:
    void searchAssets(const SearchFields& fields);

public slots:
    void search();
    // clearFields, then search: every asset.
    void reset();
    void enableRetestDateFromStateChanged(int state);
    void enableRetestDateToStateChanged(int state);

private:
    // The nine text inputs, in the order of the form.
    QList<QLineEdit*> textEdits() const;

    std::unique_ptr<Ui::AssetSearch> m_ui;
};
