#pragma once
// The link between a data set and the controls that show it.

class TADOQuery;

class TDataSource {
public:
    TADOQuery* DataSet() const { return dataSet_; }
    void SetDataSet(TADOQuery* dataSet) { dataSet_ = dataSet; }

private:
    TADOQuery* dataSet_ = nullptr;
};
