#include "platform/drawingsession.h"

struct DrawingSession::State
{
};

DrawingSession::DrawingSession() = default;
DrawingSession::~DrawingSession() = default;
