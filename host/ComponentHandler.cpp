/*
 * Turns each IComponentHandler call into a HandlerCall and appends it, under one mutex, to a
 * shared list. calls() returns a copy taken under the same mutex and clear() empties the list, so
 * a reader never sees the list in the middle of an append.
 */
#include "ComponentHandler.h"

namespace vst3host
{

using namespace Steinberg;

tresult PLUGIN_API ComponentHandler::beginEdit (Vst::ParamID id)
{
    record ({HandlerCall::Kind::beginEdit, id, 0.0, 0});
    return kResultOk;
}

tresult PLUGIN_API ComponentHandler::performEdit (Vst::ParamID id, Vst::ParamValue valueNormalized)
{
    record ({HandlerCall::Kind::performEdit, id, valueNormalized, 0});
    return kResultOk;
}

tresult PLUGIN_API ComponentHandler::endEdit (Vst::ParamID id)
{
    record ({HandlerCall::Kind::endEdit, id, 0.0, 0});
    return kResultOk;
}

tresult PLUGIN_API ComponentHandler::restartComponent (int32 flags)
{
    // A restart carries no parameter, so its id and value stay zero.
    record ({HandlerCall::Kind::restartComponent, 0, 0.0, flags});
    return kResultOk;
}

std::vector<HandlerCall> ComponentHandler::calls() const
{
    const std::scoped_lock guard (lock);
    return recorded;
}

void ComponentHandler::clear()
{
    const std::scoped_lock guard (lock);
    recorded.clear();
}

void ComponentHandler::record (const HandlerCall& call)
{
    const std::scoped_lock guard (lock);
    recorded.push_back (call);
}

} // namespace vst3host
