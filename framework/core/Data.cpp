#include "framework/core/Data.h"

void GenericData::AddOperator(std::shared_ptr<DataOperator> op) {
    if (!op) return;
    // The operator is owned by this data, so the subscription may refer to it directly.
    DataOperator* target = op.get();
    const std::type_index type = GetValueType();
    SubscribeImmediate(
        ObjectAction([target, type](const std::any& value) { target->OnValueUpdate(value, type); }),
        true);
    op->valueOperation = [this](const std::any& value) { SetValue(value); };
    op->Init(type);
    operators.push_back(std::move(op));
}
