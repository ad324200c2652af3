"""A model of the console byte stream, written from the rules of records and
line states, to build the bytes a run must write.

Each record is bytes whose first byte is its carriage control. The model keeps
the line state of one channel: "start", "open" or "continued".
"""

from windload_run import sj

CR_LF = b"\r\n"
STOP_MESSAGE = b"Stop - Program terminated."
PAUSE_MESSAGE = b"Pause - Please enter a blank line (to continue) or a DOS command."


def box(carriage_control, *lines):
    """A framed box layout: each line a record of one blank and its text, the
    first with `carriage_control`, the others with " "."""
    records = []
    for index, line in enumerate(lines):
        records.append((carriage_control if index == 0 else b" ") + b" " + sj(line))
    return records


class Channel:
    def __init__(self, one_terminal=False):
        self.out = b""
        self.state = "start"
        self.one_terminal = one_terminal

    def record(self, record):
        record = record or b" "
        if self.state == "continued":
            self.out += record
        else:
            line_open = self.state == "open"
            control = {
                b"0": CR_LF + CR_LF if line_open else CR_LF,
                b"1": b"\r\n\x0c\x08 \r",
                b"+": b"\r",
            }.get(record[:1], CR_LF if line_open else b"")
            self.out += control + record[1:]
        self.state = "open"
        return self

    def records(self, records, no_advance=False):
        for record in records:
            self.record(record)
        if no_advance:
            self.state = "continued"
        return self

    def prompt(self, text):
        """A one-record prompt " " + text that ends without advancing."""
        return self.records([b" " + sj(text)], no_advance=True)

    def plain(self, text=""):
        return self.record(b" " + sj(text))

    def clear(self):
        return self.record(b" \x1b[2J")

    def close(self):
        if self.state == "open":
            self.out += CR_LF
        self.state = "start"
        return self

    def read(self, ok=True, echo=b""):
        """A console read. On one terminal the prompt's line is taken over (or
        ended), the typed line is echoed, and a successful read leaves the
        console at a line start; with two sides a read changes nothing."""
        if not self.one_terminal:
            return self
        if self.state == "open":
            self.out += CR_LF
        self.state = "open"
        self.out += echo
        if ok:
            self.state = "start"
        return self

    def owed_line_end(self):
        if self.state != "start":
            self.out += CR_LF
        return self

    def pause(self):
        self.owed_line_end()
        self.out += PAUSE_MESSAGE + CR_LF
        return self

    def stop(self):
        self.owed_line_end()
        self.out += STOP_MESSAGE + CR_LF
        return self.owed_line_end()
