#include "platform/kit.h"

namespace zefr {

struct Kit::State {};

Kit::Kit(std::unique_ptr<Backend> backend) : backend_(std::move(backend)), state_(std::make_unique<State>()) {}
Kit::~Kit() = default;

}  // namespace zefr
