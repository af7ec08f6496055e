/*
 * Changes nothing; State is defined so that unique_ptr can delete it.
 */
#include "platform/drawingsession.h"

namespace platform {

struct DrawingSession::State
{
};

DrawingSession::DrawingSession() = default;
DrawingSession::~DrawingSession() = default;

} // namespace platform
