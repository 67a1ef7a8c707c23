{ Reads and writes the two streams of an audit report with the Free Pascal runtime, an
  independent implementation of the component-stream encoding:
    adtpeer report <stream>       prints the report's published properties
    adtpeer documents <stream>    prints each document's properties and lists
    adtpeer write <report> <documents>   writes a report stream and a document stream
  Lines are "<index> <property>=<value>"; the entries of a list are joined with "|". Text
  characters outside 32..126, "#" and "|" are written "#" and their code. }
program adtpeer;
{$mode objfpc}{$H+}
uses Classes, SysUtils, streampeer;

type
  TReport = class(TComponent)
  private
    FReportName, FComment: string;
  published
    property ReportName: string read FReportName write FReportName;
    property Comment: string read FComment write FComment;
  end;

  TDocReport = class(TComponent)
  private
    FFileName, FPath, FModified: string;
    FSize: Integer;
    FLists: array[0..4] of TStringList;
    procedure ReadList(Reader: TReader; List: TStringList);
    procedure WriteList(Writer: TWriter; List: TStringList);
    procedure ReadImage(Reader: TReader);
    procedure WriteImage(Writer: TWriter);
    procedure ReadVariable(Reader: TReader);
    procedure WriteVariable(Writer: TWriter);
    procedure ReadDataBase(Reader: TReader);
    procedure WriteDataBase(Writer: TWriter);
    procedure ReadFormat(Reader: TReader);
    procedure WriteFormat(Writer: TWriter);
    procedure ReadPrinter(Reader: TReader);
    procedure WritePrinter(Writer: TWriter);
  protected
    procedure DefineProperties(Filer: TFiler); override;
  public
    constructor Create(AOwner: TComponent); override;
    destructor Destroy; override;
  published
    property FileName: string read FFileName write FFileName;
    property Path: string read FPath write FPath;
    property Size: Integer read FSize write FSize;
    property Modified: string read FModified write FModified;
  end;

const
  ListNames: array[0..4] of string = ('Image', 'Variable', 'DataBase', 'Format', 'Printer');

constructor TDocReport.Create(AOwner: TComponent);
var
  I: Integer;
begin
  inherited Create(AOwner);
  for I := 0 to 4 do
    FLists[I] := TStringList.Create;
end;

destructor TDocReport.Destroy;
var
  I: Integer;
begin
  for I := 0 to 4 do
    FLists[I].Free;
  inherited Destroy;
end;

procedure TDocReport.ReadList(Reader: TReader; List: TStringList);
begin
  List.Clear;
  ReadStrings(Reader, List);
end;

procedure TDocReport.WriteList(Writer: TWriter; List: TStringList);
var
  I: Integer;
begin
  Writer.WriteListBegin;
  for I := 0 to List.Count - 1 do
    Writer.WriteString(List[I]);
  Writer.WriteListEnd;
end;

procedure TDocReport.ReadImage(Reader: TReader); begin ReadList(Reader, FLists[0]); end;
procedure TDocReport.WriteImage(Writer: TWriter); begin WriteList(Writer, FLists[0]); end;
procedure TDocReport.ReadVariable(Reader: TReader); begin ReadList(Reader, FLists[1]); end;
procedure TDocReport.WriteVariable(Writer: TWriter); begin WriteList(Writer, FLists[1]); end;
procedure TDocReport.ReadDataBase(Reader: TReader); begin ReadList(Reader, FLists[2]); end;
procedure TDocReport.WriteDataBase(Writer: TWriter); begin WriteList(Writer, FLists[2]); end;
procedure TDocReport.ReadFormat(Reader: TReader); begin ReadList(Reader, FLists[3]); end;
procedure TDocReport.WriteFormat(Writer: TWriter); begin WriteList(Writer, FLists[3]); end;
procedure TDocReport.ReadPrinter(Reader: TReader); begin ReadList(Reader, FLists[4]); end;
procedure TDocReport.WritePrinter(Writer: TWriter); begin WriteList(Writer, FLists[4]); end;

procedure TDocReport.DefineProperties(Filer: TFiler);
begin
  inherited DefineProperties(Filer);
  Filer.DefineProperty('Image', @ReadImage, @WriteImage, True);
  Filer.DefineProperty('Variable', @ReadVariable, @WriteVariable, True);
  Filer.DefineProperty('DataBase', @ReadDataBase, @WriteDataBase, True);
  Filer.DefineProperty('Format', @ReadFormat, @WriteFormat, True);
  Filer.DefineProperty('Printer', @ReadPrinter, @WritePrinter, True);
end;

procedure DumpReport(const FileName: string);
var
  Source: TFileStream;
  Reader: TReader;
  R: TComponent;
begin
  Source := TFileStream.Create(FileName, fmOpenRead);
  Reader := TReader.Create(Source, 1024);
  R := Reader.ReadRootComponent(nil);
  WriteLn('0 class=', R.ClassName);
  WriteLn('0 ReportName=', Escape(TReport(R).ReportName));
  WriteLn('0 Comment=', Escape(TReport(R).Comment));
  R.Free;
  Reader.Free;
  Source.Free;
end;

procedure DumpDocument(I: Integer; Document: TComponent);
var
  D: TDocReport;
  L: Integer;
begin
  D := TDocReport(Document);
  WriteLn(I, ' FileName=', Escape(D.FileName));
  WriteLn(I, ' Path=', Escape(D.Path));
  WriteLn(I, ' Size=', D.Size);
  WriteLn(I, ' Modified=', Escape(D.Modified));
  for L := 0 to 4 do
    WriteLn(I, ' ', ListNames[L], '=', JoinLines(D.FLists[L]));
  D.Free;
end;

procedure WriteStreams(const ReportFile, DocumentFile: string);
var
  Target: TFileStream;
  Writer: TWriter;
  R: TReport;
  D: TDocReport;
  I: Integer;
begin
  R := TReport.Create(nil);
  R.ReportName := 'Written by Pascal';
  R.Comment := 'Caf'#233' audit';
  Target := TFileStream.Create(ReportFile, fmCreate);
  Writer := TWriter.Create(Target, 1024);
  Writer.WriteRootComponent(R);
  Writer.Free;
  Target.Free;
  R.Free;

  Target := TFileStream.Create(DocumentFile, fmCreate);
  Writer := TWriter.Create(Target, 1024);
  Writer.WriteListBegin;
  for I := 1 to 2 do
  begin
    D := TDocReport.Create(nil);
    D.FileName := 'Label' + IntToStr(I) + '.dct';
    D.Path := '/labels/';
    D.Size := 70000 * I;
    D.Modified := '0' + IntToStr(I) + '/03/2024';
    if I = 1 then
    begin
      D.FLists[0].Add('Image (logo.bmp) not found');
      D.FLists[4].Add('Printer (Zebra) not found');
      D.FLists[4].Add('second line');
    end;
    Writer.WriteRootComponent(D);
    D.Free;
  end;
  Writer.WriteListEnd;
  Writer.Free;
  Target.Free;
end;

begin
  RegisterClasses([TReport, TDocReport]);
  if (ParamCount = 2) and (ParamStr(1) = 'report') then
    DumpReport(ParamStr(2))
  else if (ParamCount = 2) and (ParamStr(1) = 'documents') then
    ReadComponentList(ParamStr(2), @DumpDocument)
  else if (ParamCount = 3) and (ParamStr(1) = 'write') then
    WriteStreams(ParamStr(2), ParamStr(3))
  else
    Halt(2);
end.
