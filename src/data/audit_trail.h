// The audit trail: one row of GN_LOGBO for every deleted row of a data set and every edited one.
// That row is stored in one transaction with the change, so the trail holds what really happened.
#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include "data/hx_client_data_set.h"

namespace pelvar {

class TVxDatasetLog : public QObject {
public:
    explicit TVxDatasetLog(QObject* owner = nullptr);

    bool Enabled = true;
    int CloseTime = 60000;  // idle milliseconds after which the timer stops
    QString FieldsToReportOnEdit;
    QString user;

    DataSet* dataSet() const { return dataSet_; }
    // Its hooks run after the handlers that the data set has now.
    void SetDataSet(DataSet* dataSet);

private:
    void rememberValues();
    void logDelete();
    void logEdit();
    bool isAlwaysReported(const Field& field) const;
    ClientDataSet& watched() const;
    const QString& tableName();
    void writeRow(const char* operation, const QString& changeText);

    QPointer<DataSet> dataSet_;
    QString table_;
    QStringList valuesBeforeEdit_;
    QTimer timer_;
    QElapsedTimer sinceLastRow_;
};

// One trail for each of a form's data sets. The trails belong to the owner.
class TVxDatasetLogList {
public:
    TVxDatasetLogList(QObject* owner, QString user);

    // Each returns the trail's position, or -1.
    int Add(DataSet* dataSet);
    int IndexOf(const DataSet* dataSet) const;
    int Remove(const DataSet* dataSet);
    bool Contains(const DataSet* dataSet) const { return IndexOf(dataSet) >= 0; }
    // For the trails that are in the list now.
    void SetUsua(const QString& user);

private:
    QObject* owner_;
    QString user_;
    std::vector<TVxDatasetLog*> trails_;
};

}  // namespace pelvar
