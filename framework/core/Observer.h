#pragma once
// Something that recomputes itself when a source it watches tells it to.
class Observer {
public:
    virtual ~Observer() = default;
    virtual void ReCompute() = 0;
};
