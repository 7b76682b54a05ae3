"""Where everything stands on a factory's plaza. The factory root sits at the world origin and
the camera looks along +z, so "front" is −z (towards the player) and the plaza runs away from
the entrance along +z. Shared by the factory roots (anchors) and the layout pieces (ground)."""
import math

FLOOR_COUNT = 8

# The first stage stands straight ahead of the entrance; the others zig-zag up the plaza,
# alternating sides of the central walkway (right first).
STAGE_X = 4.5
STAGE_FIRST_Z = 9.0
STAGE_SECOND_DZ = 15.8  # the first stage is centred, so the second needs a longer step
STAGE_STEP_Z = 13.8

# Robots watch from a ring around a stage; neighbouring rings must not overlap.
WATCH_RING_MAX = 8.0
WATCH_RING_MIN = 6.5

STAGE_RADIUS = 3.0      # the round platform
PAD_OFFSET_Z = -4.5     # the buying pad, in front of the platform
PAD_SIZE = 2.2

PERSON_BORN = (1.7, 0, 3.4)    # beside the first stage's pad, its label clear in front
ROBOT_BORN = (-8.5, 0, -6.5)
GATE_HEAD = (6.2, 0, -3.4)       # queue place 0; the queue runs along −x from here
GATE_QUEUE_STEP = 0.8
GATE_QUEUE_LENGTH = 10
LEAVE_POS = (10.5, 0, -6.5)
# The arch over the queue's head and the ticket booth beside it.
GATE_ARCH_X = GATE_HEAD[0] + 0.9
GATE_POST_DZ = 1.3
GATE_POST_RADIUS = 0.3
BOOTH_POS = (GATE_ARCH_X + 1.9, 0, GATE_HEAD[2] + 2.6)
BOOTH_SIZE = (2.0, 2.2, 1.8)
GATE_MAIN_PAD = (0.2, 0, -0.2)
GATE_TIME_PAD = (3.4, 0, -0.2)

# The walkable plaza.
PLAZA_MIN_X, PLAZA_MAX_X = -14.0, 14.0
PLAZA_MIN_Z = -12.0


def stage_pos(n):
    """Centre of floor n's stage (1-based)."""
    if n == 1:
        return (0.0, 0.0, STAGE_FIRST_Z)
    side = 1 if n % 2 == 0 else -1
    return (side * STAGE_X, 0.0, STAGE_FIRST_Z + STAGE_SECOND_DZ + STAGE_STEP_Z * (n - 2))


PLAZA_MAX_Z = stage_pos(FLOOR_COUNT)[2] + WATCH_RING_MAX + 3.0


def check():
    """Refuses a plaza whose watch rings overlap or leave the walkable ground."""
    problems = []
    for a in range(1, FLOOR_COUNT + 1):
        ax, _, az = stage_pos(a)
        for b in range(a + 1, FLOOR_COUNT + 1):
            bx, _, bz = stage_pos(b)
            d = math.hypot(ax - bx, az - bz)
            if d < 2 * WATCH_RING_MAX:
                problems.append("stages %d and %d are %.2f apart, rings overlap" % (a, b, d))
        if (ax - WATCH_RING_MAX < PLAZA_MIN_X or ax + WATCH_RING_MAX > PLAZA_MAX_X
                or az + WATCH_RING_MAX > PLAZA_MAX_Z):
            problems.append("the ring of stage %d leaves the plaza" % a)
    # The queue must stay clear of every watch ring.
    for n in range(1, FLOOR_COUNT + 1):
        fx, _, fz = stage_pos(n)
        for i in range(GATE_QUEUE_LENGTH):
            qx = GATE_HEAD[0] - GATE_QUEUE_STEP * i
            if math.hypot(qx - fx, GATE_HEAD[2] - fz) < WATCH_RING_MAX + 0.5:
                problems.append("queue place %d lies in the ring of stage %d" % (i, n))
    return problems
