#pragma once
// The link between a data set and the controls that show it.

#include <QString>

class TADOQuery;

class TDataSource {
public:
    explicit TDataSource(QString name = QStringLiteral("DataSource1")) : name_(std::move(name)) {}
    QString Name() const { return name_; }
    TADOQuery* DataSet() const { return dataSet_; }
    void SetDataSet(TADOQuery* dataSet) { dataSet_ = dataSet; }

private:
    QString name_;
    TADOQuery* dataSet_ = nullptr;
};
