#pragma once
// Base of the six plain objects that carry a unit's behaviour.

namespace lanefront {

class UnitBase;

class UnitHandlerBase {
public:
    explicit UnitHandlerBase(UnitBase& unit) : unit_(&unit) {}
    virtual ~UnitHandlerBase() = default;
    UnitHandlerBase(const UnitHandlerBase&) = delete;
    UnitHandlerBase& operator=(const UnitHandlerBase&) = delete;

    UnitBase& Unit() const { return *unit_; }

    virtual void InitializeHandler() = 0;
    virtual void UpdateHandler() = 0;

private:
    UnitBase* unit_;
};

} // namespace lanefront
