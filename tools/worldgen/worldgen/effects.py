"""Interface effects: the coin or diamond that flies into a counter of the top bar."""
from .labels import rect, stretched
from .scene import node

FLY_ICON_SIZE = 84  # the size of the counters' own icons, so a coin lands as one of them


def fly_icon():
    """One flying icon; its sprite is set when it is launched. The icon takes the touch that
    sends it straight to its counter."""
    icon = {"type": "Image", "sprite": "Atlas/UI/coin_02", "preserveAspect": True}
    return node("FxFly", comps=[rect((FLY_ICON_SIZE, FLY_ICON_SIZE), (0, 0)),
                                {"type": "FxCoinProxy"}],
                children=[node("imgIcon", comps=[stretched(), icon])])
