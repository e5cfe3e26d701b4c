// The SDK's own vstinitiids.cpp leaves out the editor-view interfaces, which a
// host needs too; their IIDs are defined here, once for the whole library.
#include <pluginterfaces/gui/iplugview.h>

namespace Steinberg
{
DEF_CLASS_IID (IPlugView)
DEF_CLASS_IID (IPlugFrame)

#if SMTG_OS_LINUX
namespace Linux
{
DEF_CLASS_IID (IEventHandler)
DEF_CLASS_IID (ITimerHandler)
DEF_CLASS_IID (IRunLoop)
} // namespace Linux
#endif
} // namespace Steinberg
