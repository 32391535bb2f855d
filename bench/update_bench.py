#!/usr/bin/env python3
"""The real client against nginx on loopback: speed beside curl, scaling, and peak memory.

Times are read from the server's own log, so they leave out the launch of either program. The far
server is the same nginx over https and HTTP/2, holding back each answer for 100 ms.
"""

import os
import resource
import shutil
import socket
import statistics
import subprocess
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
WORK = ROOT / "build/bench/update"
LOG = WORK / "access.log"
ENVIRONMENT = os.environ | {"SDL_VIDEODRIVER": "offscreen", "no_proxy": "*"}
ROUNDS = 7
KIB, MIB = 1 << 10, 1 << 20
IDENTITY = WORK / "identity.pem"
# The client trusts only the system's certificates. This runs a command that sees ours in their
# place, in a mount namespace of its own.
TRUSTING = ["unshare", "--map-root-user", "--mount", "sh", "-c",
            'mount --bind "$0" /etc/ssl/certs/ca-certificates.crt && exec "$@"', IDENTITY]


def start_nginx():
    """Returns the process, and the URLs of the near server and the far one."""
    with socket.create_server(("127.0.0.1", 0)) as one, socket.create_server(("127.0.0.1", 0)) as two:
        near, far = (f"127.0.0.1:{probe.getsockname()[1]}" for probe in (one, two))
    IDENTITY.write_bytes(subprocess.check_output(
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -subj /CN=bench "
        "-addext subjectAltName=IP:127.0.0.1 -keyout - -out -".split(), stderr=subprocess.DEVNULL))
    folders = "".join(f"{kind}_temp_path temp;" for kind in
                      ("client_body", "proxy", "fastcgi", "uwsgi", "scgi"))
    (WORK / "nginx.conf").write_text(f"""
        load_module /usr/lib/nginx/modules/ngx_http_echo_module.so;
        daemon off; master_process off; pid nginx.pid; events {{}}
        http {{
            {folders} sendfile on; log_format times '$msec $request_time';
            access_log access.log times; root content;
            server {{ listen {near}; }}
            server {{
                listen {far} ssl http2; ssl_certificate {IDENTITY.name};
                ssl_certificate_key {IDENTITY.name};
                location / {{ echo_sleep 0.1; echo_exec @file; }}
                location @file {{}}
            }}
        }}""")
    nginx = subprocess.Popen(["/usr/sbin/nginx", "-p", WORK, "-c", "nginx.conf", "-e", "stderr"])
    while not (WORK / "nginx.pid").exists():
        if nginx.poll() is not None:
            sys.exit("nginx does not start")
        time.sleep(0.01)
    return nginx, f"http://{near}/", f"https://{far}/"


class Update:
    """Some files on the server, and a package that points at them."""

    def __init__(self, server, count, size):
        name = f"{count}x{size}"
        self.url, self.size, self.package = f"{server}{name}/", size, WORK / "packages" / name
        self.prefix = TRUSTING if server.startswith("https") else []
        self.paths = [f"folder{i // 100}/file{i}" for i in range(count)]

        files = WORK / "files" / name
        files.mkdir(parents=True)
        for path in self.paths:
            (files / path).parent.mkdir(exist_ok=True)
            with open(files / path, "wb") as file:
                for done in range(0, size, MIB):
                    file.write(os.urandom(min(MIB, size - done)))
        subprocess.run([sys.executable, ROOT / "tools/publish.py", files, WORK / "content" / name],
                       check=True)

        shutil.copytree(ROOT / "package", self.package)
        with open(self.package / "config.lua", "a") as settings:
            settings.write(f"Config.Cdn = '{self.url}'\n")
        (self.package / "scripts/start/GameStateManager.lua").write_text("""
            GameStateManager = {setGameState = Director.quit}
            function GameStateManager.init()
                print(io.open('/proc/self/status'):read('*a'):match('VmHWM:%s*(%d+)'))
            end""")

    def check(self, folder):
        if any((folder / path).stat().st_size != self.size for path in self.paths):
            sys.exit(f"{folder} is incomplete")

    def by_client(self):
        """Returns the seconds from the first file to the reloaded pass's archive, and peak MiB."""
        target = fresh_target()
        output = subprocess.run(
            [*self.prefix, ROOT / "build/tarnwick", "--package", self.package, "--writable", target],
            env=ENVIRONMENT, stdout=subprocess.PIPE, check=True, timeout=120,
            preexec_fn=lambda: resource.setrlimit(resource.RLIMIT_NOFILE, (256, 256))).stdout
        self.check(target / "download")
        times = request_times()
        return times[-1] - times[min(1, len(times) - 1)], int(output.split()[-1]) / KIB

    def by_curl(self, at_once):
        """Returns the seconds from the first file to the end of the flush."""
        requests = "".join(f'url="{self.url}{path}"\noutput="{path}"\n' for path in self.paths)
        target = fresh_target()
        subprocess.run(f"curl -sf --no-progress-meter --parallel --parallel-max {at_once} "
                       f"--cacert '{IDENTITY}' --create-dirs -K - && sync -f .", shell=True,
                       cwd=target, env=ENVIRONMENT, input=requests, text=True, check=True)
        end = time.time()
        self.check(target)
        return end - request_times()[0]


def fresh_target():
    """A new folder each time: some file systems are slow to create files just after deletions."""
    target = WORK / "targets" / str(time.monotonic_ns())
    target.mkdir(parents=True)
    LOG.write_text("")
    subprocess.run(["sync", "-f", WORK], check=True)
    return target


def request_times():
    """When each request came in."""
    lines = (line.split() for line in LOG.read_text().splitlines())
    return sorted(float(end) - float(duration) for end, duration in lines)


def compare_with_curl(caption, update, at_once):
    """Returns the client's seconds."""
    rounds = [(update.by_client()[0], update.by_curl(at_once)) for _ in range(ROUNDS)]
    ours, curls = (statistics.median(times) for times in zip(*rounds))
    print(f"{ours / curls:6.2f}  {caption}: ours / curl and sync (at most 1.5, better 1.0): "
          f"{ours:.3f} s / {curls:.3f} s")
    return ours


def measure(server, far_server):
    some, many = Update(server, 2_000, 16 * KIB), Update(server, 20_000, 16 * KIB)
    nothing, large = Update(server, 0, 0), Update(server, 1, 256 * MIB)

    ours = compare_with_curl("2,000 files", some, at_once=8)
    longer = statistics.median(many.by_client()[0] for _ in range(3))
    print(f"{longer / ours:6.2f}  20,000 files / 2,000, with 256 descriptors (at most 15): "
          f"{longer:.3f} s")
    idle, busy = nothing.by_client()[1], large.by_client()[1]
    print(f"{busy - idle:6.2f}  MiB more at the peak for a file of 256 MiB (at most 16): "
          f"{busy:.1f} MiB against {idle:.1f} MiB")
    # 50 is curl's own default.
    compare_with_curl("300 files from the far server", Update(far_server, 300, 2 * KIB), at_once=50)


def main():
    shutil.rmtree(WORK, ignore_errors=True)
    WORK.mkdir(parents=True)
    nginx, *servers = start_nginx()
    try:
        measure(*servers)
    finally:
        nginx.terminate()
        nginx.wait()
        shutil.rmtree(WORK)


if __name__ == "__main__":
    main()
