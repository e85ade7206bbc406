#pragma once

namespace zu::utility
{

// Base of every concrete class behind an interface I: Release destroys the object with the code of the
// library that compiled the class. The virtual destructor, declared here, comes after all of I's
// operations in the table of virtual operations.
template <class I>
class SharedImplementation : public I
{
public:
    void Release() override { delete this; }

protected:
    SharedImplementation() = default;
    SharedImplementation(const SharedImplementation&) = default;
    SharedImplementation& operator=(const SharedImplementation&) = default;
    virtual ~SharedImplementation() = default;
};

} // namespace zu::utility
