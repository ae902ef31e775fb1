// Overloaded{...}: a visitor for std::visit made of lambdas, one per alternative.
#pragma once

namespace pw::platform::core {

template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace pw::platform::core
