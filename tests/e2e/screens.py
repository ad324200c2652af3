"""The driver's screens and the console's messages that several test files
expect, written out as the bytes the program writes on a console that is a
file or a pipe.

Each screen is the bytes it puts out where it stands in a run, from the bytes
that its first record's carriage control puts out there to the last byte of
its last record; a menu, which stands in several places, is written once from
the text of its first record on. A screen's name says where it stands: *_AFTER_PROMPT straight after a
prompt, on the prompt's line (on a pipe the answer does not end that line, so
the first record comes out as text, its carriage-control byte included);
*_AFTER_CLEAR after the screen clear; the others on a line left open by the
record before them. A run's expectation is its screens in order; a byte
between two of them (the line end of the end of the run, say) is written
where it stands.
"""

from windload_run import sj

CLEAR = b"\x1b[2J"  # the first output of a run
CLEAR_AFTER_PROMPT = b" \x1b[2J"
FORM_FEED = b"\r\n\x0c\x08 \r"  # the form-feed record, on any line
PAUSE_MESSAGE = b"Pause - Please enter a blank line (to continue) or a DOS command."
STOP_MESSAGE = b"Stop - Program terminated."
PAPER_MESSAGE = sj(" 用紙をセットして下さい：")

# The stop message on a line of its own, and the line end of the end of the run.
STOP_AFTER_PROMPT = b"\r\nStop - Program terminated.\r\n\r\n"

BANNER_AFTER_CLEAR = sj(
    "\r\n"
    "\r\n **************************************"
    "\r\n *                                    *"
    "\r\n *   建築物の風圧力・風力係数の計算   *"
    "\r\n *     (Ver. 4.20)   DATE:92-09-15    *"
    "\r\n * windload - wind loads on buildings *"
    "\r\n *                                    *"
    "\r\n **************************************"
)

# After the banner, and after the input error message.
PRINT_QUESTION = sj(
    "\r\n"
    "\r\n 計算結果は印字しますか？"
    "\r\n（1 ･･ 印字する 2 ･･ 印字しない）:"
)
PRINT_QUESTION_AFTER_PROMPT = sj(
    " "
    "\r\n 計算結果は印字しますか？"
    "\r\n（1 ･･ 印字する 2 ･･ 印字しない）:"
)

INPUT_ERROR = sj("\r\n 入力エラーです。")
INPUT_ERROR_AFTER_PROMPT = sj("  入力エラーです。")

# The menus: each one's records from the text of the first on, as every
# screen of it shares them. The first record's carriage control puts out "0"
# after a prompt on a pipe and a line end at a line start.
MAIN_PROMPT = sj("\r\n 番号(1 ･･･ 3)を選択して下さい。")
MAIN_MENU = sj(
    " ***************************"
    "\r\n *    計算選択メニュ－     *"
    "\r\n ***************************"
    "\r\n *  1 ･･･ 風圧力の計算     *"
    "\r\n *  2 ･･･ 風力係数計算     *"
    "\r\n *  3 ･･･ 勾配係数計算     *"
    "\r\n ***************************"
    "\r\n"
) + MAIN_PROMPT

SUBMENU_PROMPT = sj("\r\n 番号(1 -- 3)を選択して下さい。")
SUBMENU = sj(
    " ***************************"
    "\r\n *    風圧力計算メニュー   *"
    "\r\n ***************************"
    "\r\n *  1 ･･･ C=0.2 --- 0.9    *"
    "\r\n *  2 ･･･ C=1.1 --- 1.6    *"
    "\r\n *  3 ･･･ 計算メニュー     *"
    "\r\n ***************************"
    "\r\n"
) + SUBMENU_PROMPT

CLOSING_PROMPT = sj("\r\n 番号(1 ･･ 2)を選択してください。")
CLOSING_MENU = sj(
    " **************************"
    "\r\n *  再 計 算 メ ニ ュ ー  *"
    "\r\n **************************"
    "\r\n *  1 ･･･ メインメニュー  *"
    "\r\n *  2 ･･･ 終　　了        *"
    "\r\n **************************"
    "\r\n"
) + CLOSING_PROMPT

MAIN_MENU_AFTER_PROMPT = b"0" + MAIN_MENU
SUBMENU_AFTER_PROMPT = b"0" + SUBMENU
# A dialogue's last prompt answered: the driver clears, leaves a line empty
# and asks to go on.
CLOSING_SCREEN_AFTER_PROMPT = CLEAR_AFTER_PROMPT + b"\r\n\r\n" + CLOSING_MENU

# The printer's preparation after a prompt: the empty plain line, the paper
# message and the pause, which ends the paper message's line before its own.
EMPTY_LINE_PAPER_AND_PAUSE_AFTER_PROMPT = sj(
    " "
    "\r\n 用紙をセットして下さい："
    "\r\nPause - Please enter a blank line (to continue) or a DOS command."
    "\r\n"
)

# From the start to the main-menu prompt, the print question answered at once.
TO_MAIN_PROMPT = CLEAR + BANNER_AFTER_CLEAR + PRINT_QUESTION + MAIN_MENU_AFTER_PROMPT

# Input that is lost at the first print question: the first failed read is
# rejected and the question comes again; the second ends the run, whose last
# line end closes the prompt's line.
LOST_AT_THE_PRINT_QUESTION = (
    CLEAR + BANNER_AFTER_CLEAR + PRINT_QUESTION + INPUT_ERROR_AFTER_PROMPT + PRINT_QUESTION + b"\r\n"
)
